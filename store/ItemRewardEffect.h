#pragma once
// One item icon flying into the counter that shows the item: it bursts out
// from the middle of the screen and is sucked into its landing point, where it
// raises the item's shown count by 1. It lands on the item's card when the
// shop's items page shows one, on the item's button when the battle's spell
// panel shows one, else on the object tagged "itemsLandingPad" (or
// "gemsLandingPad"). It runs on the unscaled clock, so it also plays over a
// paused game; a bought item's icon starts at once and flies twice as fast.
// The template is a canvas with a CanvasGroup and one "Icon" picture.
#include <functional>

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "store/Item.h"
#include "store/RewardFlight.h"

namespace platform {
class CanvasGroup;
class Engine;
class GameObject;
class RectTransform;
}  // namespace platform

namespace quendar {

class ShopItemCard;

class ItemRewardEffect : public platform::Component {
public:
    static constexpr const char* kTemplate = "Effects/ItemRewardEffect";
    static constexpr const char* kLandingPadTag = "itemsLandingPad";
    static constexpr const char* kIcon = "Icon";
    static constexpr double kGivenDelay = 0.4;  // a given icon waits this long plus up to as long again

    // Where the battle's spell panel shows the item's button: the object to land
    // on, or nullptr when the panel is closed or shows no button for it.
    using BattleLandingPad = std::function<platform::GameObject*(Item item)>;

    // count icons of a given item, each after its own random delay; false,
    // flying nothing, when count is 0 or less or the template can't be made (logged).
    static bool FlyGiven(platform::Engine& engine, Item item, int count);
    // The icon of one bought item, at once; false as FlyGiven.
    static bool FlyBought(platform::Engine& engine, Item item);
    // Set by the battle while it lives (the store sits below it).
    static void SetBattleLandingPad(platform::Engine& engine, BattleLandingPad landingPad);

    void VisitSettings(platform::SettingsVisitor& settings) override;
    void Update() override;

    // Prepares the icon of item, waiting delay seconds, hidden, before it flies.
    void Init(Item item, double delay, bool isForItemBuy);

    platform::Vec2 LandingPoint() const { return flight_.landing; }
    // The shop's card it flies to; nullptr when none.
    ShopItemCard* Card() const { return card_.Get(); }

    // Settings: how much the icon stretches with its movement in a frame.
    float squashRate = 1;

private:
    // Fills the landing point: the tagged pad, then the spell panel's button, then the shop's card.
    void DetermineLandingPadForAnimation();
    void Land();

    platform::GameObject* icon_ = nullptr;
    platform::RectTransform* rect_ = nullptr;
    platform::CanvasGroup* canvasGroup_ = nullptr;
    platform::Weak<ShopItemCard> card_;
    RewardFlight flight_;
    Item item_ = Item::HEAL;
    bool isForItemBuy_ = false;
    double delay_ = 0;
};

}  // namespace quendar

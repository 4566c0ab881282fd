#pragma once
// The chest screen: at most one per engine, built on first need and outliving
// nothing but its Close. Its main view shows the chests held and opens the
// next; its opening view shakes the chest open (kShakeSeconds of real time)
// and then turns the four reward cards over one by one, kCardSpacing apart.
// The store has paid and saved the rewards before a chest reaches this screen.
#include <array>
#include <optional>

#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace platform {
class Button;
class Engine;
class GameObject;
class UiAnimator;
class UiText;
}  // namespace platform

namespace quendar {

class ChestItemCard;
class LootBox;

class OpenLootBoxScreen : public platform::Component {
public:
    static constexpr double kShakeSeconds = 1.2;
    static constexpr double kCardSpacing = 0.35;
    static constexpr int kSortOrder = 950;

    // Makes the engine's chest store show each opened chest on this screen, and lets the
    // store open the screen and ask whether it shows.
    static void Register(platform::Engine& engine);
    // Shows the screen on its main view, made when none is active.
    static OpenLootBoxScreen* Show(platform::Engine& engine);
    // Whether a chest screen is active.
    static bool IsShowing(platform::Engine& engine);
    // Shows the opening view for an opened (already paid) chest.
    static OpenLootBoxScreen* OpenLootBox(platform::Engine& engine, const LootBox& lootBox);

    void OnEnable() override;
    void OnDestroy() override;
    void Update() override;

    // The open-next buttons: opens the next chest held, if any.
    void OpenNext();
    // The chest starts to shake; the cards follow once it has opened.
    void StartChestAnimation();
    // Takes the screen away.
    void Close();

    // Cards turned over so far in this opening.
    int CardsShown() const { return cardsShown_; }

    std::array<platform::Weak<ChestItemCard>, 4> cards;
    platform::Weak<platform::GameObject> mainView;
    platform::Weak<platform::GameObject> openMenu;
    platform::Weak<platform::Button> openNext;
    platform::Weak<platform::Button> openNextOnOpenScreen;
    platform::Weak<platform::UiText> inventoryCount;
    platform::Weak<platform::UiText> inventoryCountOnMainLootBoxMenu;
    platform::Weak<platform::UiAnimator> openChestAnimator;

private:
    static OpenLootBoxScreen* Make(platform::Engine& engine);
    void ShowCounts();
    void TurnCardsDue();

    std::optional<double> shakeStartedAt_;
    int cardsShown_ = 0;
};

}  // namespace quendar

#pragma once
// The battle HUD's fold-out spell panel: one card for each item of the shop
// catalogue, in two rows (the ORDER and the CHAOS store fronts), each showing
// how many the player holds. Tapping a card casts that item's spell for the
// friendly team when the rules allow it, taking one item from the inventory;
// the card then shows the spell's cooldown (InventoryCard).
#include <string>
#include <vector>

#include "battle/BattleInventory.h"
#include "store/Item.h"

namespace platform {
class Engine;
class GameObject;
class Toggle;
class UiAnimator;
}  // namespace platform

namespace quendar {

class InventoryCard;

class HudInventory : public BattleInventory {
public:
    // The animator flag that shows the panel and the shop button's trigger that points to the shop.
    static constexpr const char* kIsVisible = "IsVisible";
    static constexpr const char* kBlink = "Blink";

    // The engine's live panel; nullptr when none is.
    static HudInventory* Instance(platform::Engine& engine);

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    bool IsOpen() const override;
    // The toggle's value-changed event: shows or hides the panel (and the CHAOS parts when a CHAOS item is held), with its sound.
    void OnToggle();
    void ShowInventory() override;
    void HideInventory() override;
    void UpdateInventory() override;
    void SetShopButtonEnabled(bool enabled) override;
    platform::Vec2 ToggleScreenPosition() const override;
    platform::Vec2 ItemButtonScreenPosition(Item item) const override;

    // A card's button: the player's cast of item for the friendly team; nothing once the battle is
    // decided or while the card's last spell cools down; "Error" when the rules or the count refuse.
    void UseItem(Item item);
    // The developer's cast of item for the friendly team: no rule, count or card involved.
    void CastSpell(Item item);

    platform::Weak<platform::Toggle> toggle;
    platform::Weak<platform::UiAnimator> animator;
    platform::Weak<platform::UiAnimator> shopButtonAnimator;
    // Parts of the panel that belong to the CHAOS store front.
    std::vector<platform::Weak<platform::GameObject>> chaosStuff;
    // The two card rows; each holds one template card, and a last child every new card goes before.
    platform::Weak<platform::GameObject> orderItemsPanel, chaosItemsPanel;

private:
    void BuildRow(platform::GameObject* row, int raceType);
    InventoryCard* CardOf(Item item) const;
    int DisplayedCount(Item item) const;
    void PlaySound(const std::string& key);

    // The items of the cards, in the order they were made (row by row, cheapest first).
    std::vector<Item> madeInOrder_;
};

}  // namespace quendar

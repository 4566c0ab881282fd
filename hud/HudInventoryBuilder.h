#pragma once
// Builds the battle HUD's spell panel: the toggle that opens it, the panel with
// its shop button and its two card rows (ORDER above, CHAOS below), and, when
// the panel starts, one card per catalogue row. Object names are stable, so
// scripts and tests press them: "InventoryToggle", "InventoryShopButton" and
// "Spell" followed by the item's value name ("SpellHEAL").
#include <functional>
#include <string>

#include "store/ItemData.h"

namespace platform {
class Engine;
class GameObject;
}  // namespace platform

namespace quendar {

class HudInventory;
class InventoryCard;

class HudInventoryBuilder {
public:
    // Card size and spacing in a row, in reference units.
    static constexpr float kCardWidth = 62, kCardHeight = 76, kCardGap = 6;

    // Builds the panel "InventoryHud" under parent and returns its object.
    static platform::GameObject* Build(platform::Engine& engine, platform::GameObject* parent);
    // One card for the catalogue row under row, hidden marker and empty fill; its button calls onUse.
    static InventoryCard* BuildCard(platform::Engine& engine, platform::GameObject* row, const ItemData& data,
                                    std::function<void()> onUse);
    // Sizes the panel (and the CHAOS row's backing, when given) to its widest row of shown cards.
    static void FitPanel(platform::GameObject& panel, platform::GameObject* chaosBacking, int cardsInWidestRow);
    // The card object's name for an item ("SpellHEAL").
    static std::string CardName(Item item);

private:
    static void BuildToggle(platform::Engine& engine, HudInventory& inventory, platform::GameObject* root);
    static void BuildShopButton(platform::Engine& engine, HudInventory& inventory, platform::GameObject* panel);
};

}  // namespace quendar

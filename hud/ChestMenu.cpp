/*
 * Builds the chest page once and then keeps it current by polling. Make lays out the held chests,
 * the star-chest panel, the daily chest and the odds, and stores in the menu the few parts that
 * change. Update reads both chest counts afresh from ShopPresenter and LootBoxData and derives the
 * texts, the button's state and the panel's visibility from them; the menu keeps no count of its
 * own. Presses go straight to LootBoxData, and any change in the counts shows at the next Update.
 */
#include "hud/ChestMenu.h"

#include <string>

#include "hud/DailyChest.h"
#include "hud/HudKit.h"
#include "hud/LootBoxOddsPanel.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/UiText.h"
#include "services/Localization.h"
#include "store/Item.h"
#include "store/LootBoxData.h"
#include "store/ShopPresenter.h"

namespace quendar {

using platform::GameObject;
using platform::Vec2;

namespace {

constexpr platform::Color kChest = platform::Color::Rgb(170, 110, 50);

platform::UiText* Text(platform::Engine& engine, GameObject* parent, const std::string& name, const std::string& text,
                       Vec2 anchor, Vec2 position, Vec2 size, float fontSize,
                       platform::Color color = HudKit::kLightText) {
    GameObject* object = HudKit::Place(engine, parent, name, anchor, {0.5f, 0.5f}, position, size);
    return HudKit::AddText(object, text, fontSize, color);
}

platform::Button* Button(platform::Engine& engine, GameObject* parent, const std::string& name,
                         const std::string& label, Vec2 anchor, Vec2 position, Vec2 size,
                         std::function<void()> onClick) {
    // The panel and the click handler sit on the outer object; the label is a child of the same
    // size.
    GameObject* object = HudKit::Place(engine, parent, name, anchor, {0.5f, 0.5f}, position, size);
    HudKit::AddPanel(object, HudKit::kAccent, 16, true);
    Text(engine, object, "Label", label, {0.5f, 0.5f}, {0, 0}, size, 28);
    return HudKit::AddButton(object, std::move(onClick));
}

int ShownChests(platform::Engine& engine) {
    // The number shown and the open button's state both come from this one count, so they cannot
    // disagree.
    return ShopPresenter::Of(engine).GetNumberOfItemInInventoryToDisplay(Item::BASIC_LOOT_BOX);
}

}  // namespace

ChestMenu* ChestMenu::Make(platform::Engine& engine, GameObject* page) {
    auto* menu = page->AddComponent<ChestMenu>();
    GameObject* held = HudKit::Place(engine, page, "Chests", {0.2f, 0.5f}, {0.5f, 0.5f}, {0, -20}, {360, 420});
    HudKit::AddPanel(held, HudKit::kPanel, 22, true);
    Text(engine, held, "Title", Localization::Localize(engine, "Your Chests"), {0.5f, 0.1f}, {0, 0}, {340, 50}, 34,
         HudKit::kGoldText);
    HudKit::AddPanel(HudKit::Place(engine, held, "Chest", {0.5f, 0.42f}, {0.5f, 0.5f}, {0, 0}, {200, 150}), kChest,
                     22, true);
    // Has the same anchor and size as the chest's box, so the number lies on it. The 0 stands
    // until the first Update.
    menu->lootBoxCount = Text(engine, held, "Count", "0", {0.5f, 0.42f}, {0, 0}, {200, 150}, 60);
    menu->openNextLootBox = Button(engine, held, "Open", Localization::Localize(engine, "OPEN"), {0.5f, 0.8f}, {0, 0},
                                   {240, 76}, [menu] { menu->OpenLootBox(); });

    // Hidden until Update finds star chests to collect. The panel above ends at 190 (-20 + 210)
    // and this one begins at 210 (250 - 40), which leaves 20 units between them.
    GameObject* stars = HudKit::Place(engine, page, "StarChests", {0.2f, 0.5f}, {0.5f, 0.5f}, {0, 250},
                                      {360, 80}, false);
    HudKit::AddPanel(stars, HudKit::kPanel, 18, true);
    menu->numberOfStars = Text(engine, stars, "Stars", "", {0.3f, 0.5f}, {0, 0}, {200, 60}, 32, HudKit::kGoldText);
    Button(engine, stars, "Collect", Localization::Localize(engine, "Collect"), {0.72f, 0.5f}, {0, 0}, {190, 60},
           [menu] { menu->CollectStarChests(); });
    menu->collectStarChestsPanel = stars;

    DailyChest::Make(engine, page, {0, -40});

    GameObject* odds = HudKit::Place(engine, page, "OddsPanel", {0.82f, 0.5f}, {0.5f, 0.5f}, {0, 0},
                                     {360, 560});
    HudKit::AddPanel(odds, HudKit::kPanel, 22, true);
    Text(engine, odds, "Title", Localization::Localize(engine, "Chest odds"), {0.5f, 0}, {0, 28}, {340, 44}, 28,
         HudKit::kGoldText);
    // Hangs from the panel's top edge: the title ends at 50 (28 + 22), and the rows run from 56 to
    // 546, inside the panel's 560.
    GameObject* rows = HudKit::Place(engine, odds, "Rows", {0.5f, 0}, {0.5f, 0}, {0, 56}, {340, 490});
    LootBoxOddsPanel::Make(engine, rows);
    return menu;
}

// The Shop argument goes unused, because the menu finds its data through the engine.
void ChestMenu::Build(platform::Engine& engine, GameObject& page, Shop&) { Make(engine, &page); }

void ChestMenu::Update() {
    const int chests = ShownChests(engine());
    if (platform::UiText* text = lootBoxCount.Get()) text->text = std::to_string(chests);
    const int starChests = LootBoxData::Of(engine()).GetNumberOfStarChestsToCollect();
    if (GameObject* panel = collectStarChestsPanel.Get()) panel->SetActive(starChests > 0);
    if (platform::UiText* text = numberOfStars.Get()) text->text = std::to_string(starChests) + " x";
    // At zero the held chests stay in view with their button locked, whereas the star-chest panel
    // disappears altogether.
    if (platform::Button* button = openNextLootBox.Get()) button->interactable = chests > 0;
}

// The interactable flag set in Update is what keeps the button from calling this at zero chests.
void ChestMenu::OpenLootBox() { LootBoxData::Of(engine()).OpenLootBox(); }

void ChestMenu::CollectStarChests() { LootBoxData::Of(engine()).CollectStarChests(); }

}  // namespace quendar

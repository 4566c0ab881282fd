/*
 * Lays out the shop's items page and hands its pieces to an ItemShop component on the page. Build
 * makes the two fronts and the switch buttons, then the details and the chest card, storing the
 * parts in the component before Init runs. Cards start without picture, title, price or count;
 * only their frames and places are decided here. Positions on the page are counted from its top
 * left, right and down.
 */
#include "hud/ItemShopBuilder.h"

#include <string>

#include "hud/HudKit.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/UiAnimator.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiText.h"
#include "services/Localization.h"
#include "store/ItemShop.h"
#include "store/ShopData.h"
#include "store/ShopItemCard.h"

namespace quendar {

namespace {

using K = HudKit;
using platform::GameObject;
using platform::Vec2;

constexpr Vec2 kTopLeft{0, 0}, kCentre{0.5f, 0.5f}, kTop{0.5f, 0}, kBottom{0.5f, 1};
// Five cards with four gaps take 5 * 150 + 4 * 10 = 790 of the shelf's 800 width, and three rows
// take 470 of its 480 height, so a front has room for 15 cards. A change here must be checked
// against kShelfSize and kColumns.
constexpr Vec2 kCardSize{150, 150};
constexpr float kCardGap = 10;
constexpr Vec2 kShelfAt{30, 80}, kShelfSize{800, 480};
constexpr Vec2 kDetailsAt{860, 80}, kDetailsSize{390, 520};
constexpr Vec2 kChestCardAt{30, 572}, kChestCardSize{250, 58};
constexpr platform::Color kCard = platform::Color::Rgb(40, 50, 68);
constexpr platform::Color kSelected = platform::Color::Rgb(255, 214, 90, 90);

// The pivot is the centre, so at names the middle of the text box, not its top: the details title
// at 196 with height 40 spans 176 to 216. The text starts empty.
platform::UiText* Text(platform::Engine& engine, GameObject* parent, const std::string& name, Vec2 anchor, Vec2 at,
                       Vec2 size, float fontSize, platform::Color color) {
    return K::AddText(K::Place(engine, parent, name, anchor, kCentre, at, size), "", fontSize, color);
}

}  // namespace

void ItemShopBuilder::Build(platform::Engine& engine, GameObject& page, Shop&) {
    GameObject* shelf = K::Place(engine, &page, "ItemCardsPanel", kTopLeft, kTopLeft, kShelfAt, kShelfSize);
    GameObject* cloth = K::Fill(engine, shelf, "ChaosTableCloth", false);
    K::AddPanel(cloth, platform::Color::Rgb(70, 30, 36), 16);
    GameObject* order = BuildFront(engine, *shelf, RaceType::ORDER);
    GameObject* chaos = BuildFront(engine, *shelf, RaceType::CHAOS);

    auto* items = page.AddComponent<ItemShop>();
    items->orderItems = order;
    items->chaosItems = chaos;
    items->chaosTableCloth = cloth;
    // The middle of the switch, centred under the shelf: {30 + 400, 80 + 480 + 45} = {430, 605}.
    // Both buttons take this same place, 310 to 550 across, which clears the chest card's right
    // edge at 280.
    const Vec2 switchAt{kShelfAt.x + kShelfSize.x / 2, kShelfAt.y + kShelfSize.y + 45};
    // The lambdas copy the pointer; a capture by reference would refer to a local that is gone
    // once Build returns.
    items->chaosButton = K::TextButton(engine, &page, "ChaosButton", Localization::Localize(engine, "Chaos items"), kTopLeft,
                                       switchAt, {240, 56}, [items] { items->ShowChaosStoreFront(); });
    items->orderButton = K::TextButton(engine, &page, "OrderButton", Localization::Localize(engine, "Order items"), kTopLeft,
                                       switchAt, {240, 56}, [items] { items->ShowOrderStoreFront(); });
    BuildDetails(engine, page, *items);
    items->chestItemButton = BuildChestCard(engine, page);
    items->Init();
}

GameObject* ItemShopBuilder::BuildFront(platform::Engine& engine, GameObject& shelf, RaceType race) {
    GameObject* front = K::Fill(engine, &shelf, race == RaceType::ORDER ? "OrderItems" : "ChaosItems");
    const std::vector<ItemData> rows = ItemShop::ShelfOf(ShopData::Load(engine).items, race);
    // The name's temporary string lives until the BuildCard call ends, which is enough because
    // BuildCard copies it into the object's name. The order of rows decides each card's place.
    for (std::size_t k = 0; k < rows.size(); ++k)
        BuildCard(engine, *front, static_cast<int>(k), std::string(ItemName(rows[k].item)).c_str());
    return front;
}

void ItemShopBuilder::BuildCard(platform::Engine& engine, GameObject& front, int index, const char* itemName) {
    // Cards fill rows from left to right: index 7 is column 2 of row 1, at {320, 160}.
    const Vec2 at{static_cast<float>(index % kColumns) * (kCardSize.x + kCardGap),
                  static_cast<float>(index / kColumns) * (kCardSize.y + kCardGap)};
    GameObject* object = K::Place(engine, &front, std::string("Card_") + itemName, kTopLeft, kTopLeft, at, kCardSize);
    ShopItemCard* card = AddCard(*object);
    card->selectedImage = K::Fill(engine, object, "Selected", false);
    K::AddPanel(card->selectedImage, kSelected, 16);
    card->button->SetTargetGraphic(K::AddPanel(object, kCard, 14, true));
    card->itemImage = K::AddIcon(K::Place(engine, object, "Icon", kTop, kTop, {0, 12}, {72, 72}), {});
    card->title = Text(engine, object, "Title", kTop, {0, 100}, {144, 24}, 15, K::kLightText);
    card->gems = Text(engine, object, "Price", kBottom, {-36, -18}, {60, 26}, 20, K::kGoldText);
    card->numberInInventory = Text(engine, object, "Count", kBottom, {40, -18}, {60, 26}, 20, K::kLightText);
}

// This card gets no selectedImage and no gems text, unlike the shelf cards, so code that handles
// both kinds must allow for these being unset.
ShopItemCard* ItemShopBuilder::BuildChestCard(platform::Engine& engine, GameObject& page) {
    GameObject* object = K::Place(engine, &page, std::string("Card_") + std::string(ItemName(Item::BASIC_LOOT_BOX)),
                                  kTopLeft, kTopLeft, kChestCardAt, kChestCardSize);
    ShopItemCard* card = AddCard(*object);
    card->button->SetTargetGraphic(K::AddPanel(object, kCard, 14, true));
    const Vec2 left{0, 0.5f}, right{1, 0.5f};
    card->itemImage = K::AddIcon(K::Place(engine, object, "Icon", left, left, {6, 0}, {48, 48}), {});
    card->title = Text(engine, object, "Title", left, {126, 0}, {136, 52}, 15, K::kLightText);
    card->title->wrap = true;
    card->numberInInventory = Text(engine, object, "Count", right, {-26, 0}, {44, 30}, 22, K::kGoldText);
    return card;
}

ShopItemCard* ItemShopBuilder::AddCard(GameObject& object) {
    auto* card = object.AddComponent<ShopItemCard>();
    // The button starts with an empty handler and no target graphic; the callers add the panel and
    // set it.
    card->button = K::AddButton(&object, [] {});
    card->boughtItemAnimator = object.AddComponent<platform::UiAnimator>();
    card->boughtItemAnimator->effects = {
        K::Effect(ShopItemCard::kBoughtTrigger, platform::UiEffectSource::Trigger, platform::UiEffectKind::Pulse, 0.3f,
                  1.15f, {}),
        K::Effect(ShopItemCard::kArriveTrigger, platform::UiEffectSource::Trigger, platform::UiEffectKind::Pulse, 0.2f,
                  1.1f, {})};
    return card;
}

void ItemShopBuilder::BuildDetails(platform::Engine& engine, GameObject& page, ItemShop& items) {
    GameObject* panel = K::Place(engine, &page, "SelectedItem", kTopLeft, kTopLeft, kDetailsAt, kDetailsSize);
    K::AddPanel(panel, K::kPanel, 18, true);
    items.selectedItemAnimator = panel->AddComponent<platform::UiAnimator>();
    items.selectedItemAnimator->effects = {K::Effect(ItemShop::kSelectTrigger, platform::UiEffectSource::Trigger,
                                                     platform::UiEffectKind::Pulse, 0.2f, 1.04f, {})};
    items.selectedIcon = K::AddIcon(K::Place(engine, panel, "SelectedIcon", kTop, kTop, {0, 24}, {140, 140}), {});
    items.selectedTitleText = Text(engine, panel, "SelectedTitle", kTop, {0, 196}, {360, 40}, 28, K::kGoldText);
    items.selectedDescriptionText = Text(engine, panel, "SelectedDescription", kTop, {0, 270}, {360, 90}, 20,
                                         K::kLightText);
    items.selectedDescriptionText->wrap = true;
    items.selectedGemCostText = Text(engine, panel, "SelectedGemCost", kTop, {0, 350}, {200, 40}, 30, K::kGoldText);
    // The captured reference binds to the component itself, not to this function's parameter, so
    // it holds as long as the component does; the button sits under the same page.
    items.selectedBuyButton = K::TextButton(engine, panel, "BuyButton", Localization::Localize(engine, "Buy"), kBottom,
                                            {0, -50}, {220, 64}, [&items] { items.BuyItem(); });
}

}  // namespace quendar

/*
 * Fills the two race fronts of the items page from the shop catalogue and keeps one item selected
 * for buying. Init deals catalogue rows to cards and wires the cards' buttons to SelectItem, which
 * fills the details and stores selectedItem_, the item BuyItem later hands to InventoryController.
 * Awake records the page in a per-engine slot, where Instance finds it. Init must run after the
 * builder has set the objects, since it reads the fronts and the chest card.
 */
#include "store/ItemShop.h"

#include <algorithm>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/UiAnimator.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiText.h"
#include "services/Localization.h"
#include "services/QuendarAnalytics.h"
#include "store/InventoryController.h"
#include "store/LootBoxData.h"
#include "store/Shop.h"
#include "store/ShopData.h"
#include "store/ShopItemCard.h"

namespace quendar {

namespace {

// The engine's live items page.
struct ItemShopSlot final : platform::EngineSystem {
    explicit ItemShopSlot(platform::Engine&) {}
    // Not owned: Awake sets it and OnDestroy clears it.
    ItemShop* page = nullptr;
};

ItemShopSlot& SlotOf(platform::Engine& engine) { return engine.GetOrCreateSystem<ItemShopSlot>(); }

void SetShown(platform::GameObject* object, bool shown) {
    if (object) object->SetActive(shown);
}

void SetText(platform::UiText* text, const std::string& value) {
    if (text) text->text = value;
}

}  // namespace

std::vector<ItemData> ItemShop::ShelfOf(const std::vector<ItemData>& catalogue, RaceType race) {
    std::vector<ItemData> shelf;
    for (const ItemData& row : catalogue)
        if (row.raceType == race && row.isInGameSpell) shelf.push_back(row);
    // Costs 30, 10, 30 come out as 10, 30, 30, the catalogue's first 30 still ahead of its second.
    std::stable_sort(shelf.begin(), shelf.end(), [](const ItemData& a, const ItemData& b) { return a.cost < b.cost; });
    return shelf;
}

ItemShop* ItemShop::Instance(platform::Engine& engine) { return SlotOf(engine).page; }

void ItemShop::Awake() { SlotOf(engine()).page = this; }

void ItemShop::OnDestroy() {
    // Cleared only while it still points here: if a newer page has awoken meanwhile, the slot is
    // already that page's and must stay.
    if (SlotOf(engine()).page == this) SlotOf(engine()).page = nullptr;
}

void ItemShop::Init() {
    SetupItems(RaceType::ORDER, orderItems);
    SetupItems(RaceType::CHAOS, chaosItems);
    if (chestItemButton) {
        ItemToButtons[Item::BASIC_LOOT_BOX] = chestItemButton;
        chestItemButton->SetItem(Item::BASIC_LOOT_BOX);
        if (chestItemButton->button) {
            // Old listeners go first, so a repeated Init does not make one click run SelectItem
            // twice.
            chestItemButton->button->onClick.RemoveAllListeners();
            chestItemButton->button->onClick.AddListener(
                [this] { SelectItem(std::string(ItemName(Item::BASIC_LOOT_BOX))); });
        }
    }
    // Set before the call, so SelectItem sees no change of item and does not fire the select
    // animation for the opening selection.
    selectedItem_ = Item::MINER_GOLD_RUSH;
    SelectItem(std::string(ItemName(selectedItem_)));
}

// Card k shows shelf row k. With 5 rows and 7 cards, cards 5 and 6 are hidden; with more rows than
// cards, the dearest rows get no card and no entry in ItemToButtons.
void ItemShop::SetupItems(RaceType race, platform::GameObject* front) {
    if (!front) return;
    const std::vector<ItemData> shelf = ShelfOf(ShopData::Load(engine()).items, race);
    std::vector<ShopItemCard*> cards;
    front->GetComponentsInChildren(cards, true);
    for (std::size_t k = 0; k < cards.size(); ++k) {
        ShopItemCard* card = cards[k];
        if (k >= shelf.size()) {
            card->gameObject().SetActive(false);
            continue;
        }
        card->SetItem(shelf[k].item);
        ItemToButtons[shelf[k].item] = card;
        if (card->button) {
            card->button->onClick.RemoveAllListeners();
            // The name is captured by value because shelf is gone by the time the button is
            // clicked.
            card->button->onClick.AddListener([this, name = std::string(ItemName(shelf[k].item))] { SelectItem(name); });
        }
    }
}

void ItemShop::Start() { ShowOrderStoreFront(); }

void ItemShop::SelectItem(const std::string& name) {
    if (name == ItemName(Item::BASIC_LOOT_BOX)) {
        if (const auto& show = LootBoxData::Of(engine()).showChestScreen) show();
        return;
    }
    SetShown(selectedBuyButton, true);
    for (const ItemData& row : ShopData::Load(engine()).items) {
        if (ItemName(row.item) != name) continue;
        // Compared before selectedItem_ changes on the next line; choosing the selected item again
        // refreshes its details without the animation.
        if (ItemName(selectedItem_) != name && selectedItemAnimator) selectedItemAnimator->SetTrigger(kSelectTrigger);
        selectedItem_ = row.item;
        SetText(selectedTitleText, Localization::Localize(engine(), row.title));
        SetText(selectedDescriptionText, Localization::Localize(engine(), row.description));
        if (selectedIcon) selectedIcon->icon = row.image;
        SetText(selectedGemCostText, std::to_string(row.cost));
        break;
    }
    std::vector<ShopItemCard*> cards;
    gameObject().GetComponentsInChildren(cards, false);
    for (ShopItemCard* card : cards) card->SetSelected(ItemName(card->item) == name);
}

void ItemShop::BuyItem() {
    // A false result, whatever its cause, is presented as too few gems.
    if (InventoryController::Of(engine()).BuyItem(selectedItem_, false)) return;
    if (Shop* shop = Shop::Instance(engine())) shop->ShowCantAfford();
}

// The fronts are switched before SelectItem, which walks the page's cards to mark the chosen one
// and so must find the new front in place. The button shown is the one that leads to the other
// front.
void ItemShop::ShowFront(bool chaos) {
    SetShown(orderItems, !chaos);
    SetShown(chaosItems, chaos);
    SelectItem(chaos ? "RAISE_GOLD" : "MINER_GOLD_RUSH");
    SetShown(chaosTableCloth, chaos);
    SetShown(chaosButton, !chaos);
    SetShown(orderButton, chaos);
    QuendarAnalytics::Of(engine()).ReportEvent(chaos ? QuendarAnalytics::Event::ItemShopChaosButton
                                                     : QuendarAnalytics::Event::ItemShopOrderButton);
}

void ItemShop::ShowOrderStoreFront() { ShowFront(false); }

void ItemShop::ShowChaosStoreFront() { ShowFront(true); }

// An active order front means chaos comes next; without an order front this shows the order side.
void ItemShop::ToggleStoreFront() { ShowFront(orderItems && orderItems->activeSelf()); }

}  // namespace quendar

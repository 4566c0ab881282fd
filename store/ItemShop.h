#pragma once
// The item shop, the shop's items page: two store fronts (order and chaos) of
// item cards, each front holding the catalogue's battle items of its race by
// price; the selected item's details; and buying it for gems, which shows the
// shop's not-enough-gems panel when the gems fall short.
#include <map>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "store/Item.h"
#include "store/ItemData.h"

namespace platform {
class Engine;
class GameObject;
class UiAnimator;
class UiImage;
class UiText;
}  // namespace platform

namespace quendar {

class ShopItemCard;

class ItemShop : public platform::Component {
public:
    static constexpr const char* kSelectTrigger = "select";

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    // Deals the catalogue's rows to the fronts' cards and selects MINER_GOLD_RUSH;
    // the builder calls it once the objects are set.
    void Init();
    // Selects the item of that value name and shows its details; a name that
    // matches no catalogue row changes nothing. The chest ("BASIC_LOOT_BOX")
    // opens the chest screen instead and leaves the selection as it was.
    void SelectItem(const std::string& name);
    // Buys the selected item for gems; too few gems shows the shop's not-enough-gems panel.
    void BuyItem();
    // The store fronts: each shows its cards and selects its first item.
    void ShowOrderStoreFront();
    void ShowChaosStoreFront();
    // Switches to the other front.
    void ToggleStoreFront();

    // The catalogue's battle items of race, cheapest first (equal prices keep the catalogue's order).
    static std::vector<ItemData> ShelfOf(const std::vector<ItemData>& catalogue, RaceType race);

    Item SelectedItem() const { return selectedItem_; }
    // The card showing each item (the chest's own card among them); the flying
    // item icons land on these.
    std::map<Item, ShopItemCard*> ItemToButtons;
    // The live items page; nullptr while none is.
    static ItemShop* Instance(platform::Engine& engine);

    // Objects, set by the builder.
    ShopItemCard* chestItemButton = nullptr;
    platform::GameObject* orderItems = nullptr;
    platform::GameObject* chaosItems = nullptr;
    platform::GameObject* chaosTableCloth = nullptr;
    platform::GameObject* chaosButton = nullptr;
    platform::GameObject* orderButton = nullptr;
    platform::GameObject* selectedBuyButton = nullptr;
    platform::UiText* selectedTitleText = nullptr;
    platform::UiText* selectedDescriptionText = nullptr;
    platform::UiImage* selectedIcon = nullptr;
    platform::UiText* selectedGemCostText = nullptr;
    platform::UiAnimator* selectedItemAnimator = nullptr;

private:
    // Gives the front's cards, in their order, the front's shelf; cards left over are hidden.
    void SetupItems(RaceType race, platform::GameObject* front);
    void ShowFront(bool chaos);

    Item selectedItem_ = Item::MINER_GOLD_RUSH;
};

}  // namespace quendar

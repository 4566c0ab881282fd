#pragma once
// Builds the shop's items page (ItemShop): a shelf of item cards for each of
// the two store fronts with the switch between them, the chest's card, and the
// selected item's details with its buy button. Registered as the items page's builder (ShopPages).
namespace platform {
class Engine;
class GameObject;
}  // namespace platform

namespace quendar {

class Shop;
class ItemShop;
class ShopItemCard;
enum class RaceType;

class ItemShopBuilder {
public:
    static constexpr int kColumns = 5;

    // Fills the items page and deals the catalogue to its cards.
    static void Build(platform::Engine& engine, platform::GameObject& page, Shop& shop);

private:
    // One front's shelf: a card per battle item of race, named "Card_<item>".
    static platform::GameObject* BuildFront(platform::Engine& engine, platform::GameObject& shelf, RaceType race);
    static void BuildCard(platform::Engine& engine, platform::GameObject& front, int index, const char* itemName);
    // The chest's own card, "Card_BASIC_LOOT_BOX", under the shelf: it opens the chest screen.
    static ShopItemCard* BuildChestCard(platform::Engine& engine, platform::GameObject& page);
    // A card on object with its button and its "BoughtItem" and "ItemArrive" animations.
    static ShopItemCard* AddCard(platform::GameObject& object);
    static void BuildDetails(platform::Engine& engine, platform::GameObject& page, ItemShop& items);
};

}  // namespace quendar

#pragma once
// One item's card on the item shop's shelf: its icon, name, price and how many
// the player holds (the shown count), with a mark while it is selected. When
// the shown count changes (a bought icon has landed) it shows the new count
// and plays "BoughtItem".
#include "platform/core/Component.h"
#include "store/Item.h"

namespace platform {
class Button;
class GameObject;
class UiAnimator;
class UiImage;
class UiText;
}  // namespace platform

namespace quendar {

class ShopItemCard : public platform::Component {
public:
    static constexpr const char* kBoughtTrigger = "BoughtItem";
    static constexpr const char* kArriveTrigger = "ItemArrive";

    void Start() override;
    void Update() override;

    // Shows item: its catalogue icon and its shown count.
    void SetItem(Item shown);
    // Marks the card as the selected one, or not.
    void SetSelected(bool value);
    // How many the card shows.
    int ShownCount() const { return numItems_; }

    // Objects, set by the builder.
    Item item = Item::MINER_GOLD_RUSH;
    platform::Button* button = nullptr;
    platform::UiImage* itemImage = nullptr;
    platform::UiText* numberInInventory = nullptr;
    platform::UiText* gems = nullptr;
    platform::UiText* title = nullptr;
    platform::GameObject* selectedImage = nullptr;
    platform::UiAnimator* boughtItemAnimator = nullptr;

private:
    // Reads the shown count and writes it.
    void RefreshDetails();

    int numItems_ = 0;
};

}  // namespace quendar

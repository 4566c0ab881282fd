/*
 * Draws one shelf card by polling: each Update compares ShopPresenter's shown count with
 * numItems_, the count last taken, and only a difference leads to a redraw and the animation.
 * SetItem and RefreshDetails write the same text outside that path.
 */
#include "store/ShopItemCard.h"

#include <string>

#include "platform/core/GameObject.h"
#include "platform/ui/UiAnimator.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiText.h"
#include "services/Localization.h"
#include "store/InventoryController.h"
#include "store/ItemData.h"
#include "store/ShopPresenter.h"

namespace quendar {

void ShopItemCard::SetItem(Item shown) {
    item = shown;
    const ItemData* row = InventoryController::Of(engine()).GetItemData(item);
    if (itemImage && row) itemImage->icon = row->image;
    RefreshDetails();
}

void ShopItemCard::RefreshDetails() {
    numItems_ = ShopPresenter::Of(engine()).GetNumberOfItemInInventoryToDisplay(item);
    if (numberInInventory) numberInInventory->text = std::to_string(numItems_);
}

// Takes the present count as the starting point, so that items already held do not look like a
// purchase at the first Update.
void ShopItemCard::Start() { numItems_ = ShopPresenter::Of(engine()).GetNumberOfItemInInventoryToDisplay(item); }

void ShopItemCard::Update() {
    if (const ItemData* row = InventoryController::Of(engine()).GetItemData(item)) {
        if (gems) gems->text = std::to_string(row->cost);
        // The name is shown in the player's language, not as its term.
        if (title) title->text = Localization::Localize(engine(), row->title);
    }
    // Compared before RefreshDetails overwrites numItems_; after it the two would be equal and the
    // animation would not play.
    if (ShopPresenter::Of(engine()).GetNumberOfItemInInventoryToDisplay(item) == numItems_) return;
    RefreshDetails();
    if (boughtItemAnimator) boughtItemAnimator->SetTrigger(kBoughtTrigger);
}

void ShopItemCard::SetSelected(bool value) {
    if (selectedImage) selectedImage->SetActive(value);
}

}  // namespace quendar

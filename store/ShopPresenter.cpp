/*
 * Keeps shown numbers apart from the real ones: the increment methods move only what is shown, and
 * the sync methods overwrite it with the controllers' figures. The gem count is a double so that
 * fractional shares add up, and it is rounded only when read.
 */
#include "store/ShopPresenter.h"

#include <cmath>

#include "platform/core/Numeric.h"
#include "store/GemController.h"
#include "store/InventoryController.h"

namespace quendar {

ShopPresenter& ShopPresenter::Of(platform::Engine& engine) { return engine.GetOrCreateSystem<ShopPresenter>(); }

int ShopPresenter::GemsToDisplay() const {
    // nearbyint rounds in the default mode, to nearest with halves to even.
    return platform::SaturatingCast<int>(std::nearbyint(gemsToDisplay_));
}

// From 0, a gift of 10 in three shares of 10/3 shows 3, then 7, then 10.
void ShopPresenter::IncrementGemsToDisplay(double increment) { gemsToDisplay_ += increment; }

void ShopPresenter::SyncGems() { gemsToDisplay_ = GemController::Of(engine_).Gems(); }

int ShopPresenter::GetNumberOfItemInInventoryToDisplay(Item item) const {
    const auto shown = inventoryToDisplay_.find(std::string(ItemName(item)));
    return shown == inventoryToDisplay_.end() ? 0 : shown->second;
}

void ShopPresenter::IncrementItemToDisplay(Item item, int count) {
    // An item not shown before starts at 0 here, so adding 2 gives 2.
    int& shown = inventoryToDisplay_[std::string(ItemName(item))];
    shown = platform::SaturatingAdd(shown, count);
}

void ShopPresenter::SyncItem(Item item) { SyncItem(std::string(ItemName(item))); }

void ShopPresenter::SyncItem(const std::string& item) {
    inventoryToDisplay_[item] = InventoryController::Of(engine_).GetNumberOfItemInInventory(item);
}

void ShopPresenter::SyncAllDisplayNumbersOnSceneChange() {
    SyncGems();
    for (const auto& [item, counter] : InventoryController::Of(engine_).Inventory()) SyncItem(item);
}

}  // namespace quendar

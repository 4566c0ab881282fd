#pragma once
// The gem and item counts the screens show. They equal the real counts except
// while a reward flies to its counter: then the shown count rises as each
// piece lands (a gem reward lands in equal fractional shares). Spending, using
// an item, a free purchase, loading the save record and every scene change set
// them to the real counts again.
#include <map>
#include <string>

#include "platform/core/Engine.h"
#include "store/Item.h"

namespace quendar {

class ShopPresenter final : public platform::EngineSystem {
public:
    explicit ShopPresenter(platform::Engine& engine) : engine_(engine) {}
    // The engine's shown counts.
    static ShopPresenter& Of(platform::Engine& engine);

    // The shown gem count rounded to the nearest whole number, halves to the even one.
    int GemsToDisplay() const;
    // Raises the shown gem count by increment, fraction kept (one landed share, or a whole gift).
    void IncrementGemsToDisplay(double increment);
    // Shows the gem balance.
    void SyncGems();

    // The shown count of item; 0 when none is shown.
    int GetNumberOfItemInInventoryToDisplay(Item item) const;
    // Raises the shown count of item by count.
    void IncrementItemToDisplay(Item item, int count);
    // Shows the real count of the item (0 when it was never held).
    void SyncItem(Item item);
    void SyncItem(const std::string& item);

    // Shows every real count; the scene loader calls it at each scene change.
    void SyncAllDisplayNumbersOnSceneChange();

    // The shown item counts by value name.
    const std::map<std::string, int>& InventoryToDisplay() const { return inventoryToDisplay_; }

private:
    platform::Engine& engine_;
    double gemsToDisplay_ = 0;
    std::map<std::string, int> inventoryToDisplay_;
};

}  // namespace quendar

/*
 * Draws the chest's rewards through LootTable while constructing, then logs them; paidAsGems stays
 * empty until payment.
 */
#include "store/LootBox.h"

#include "platform/core/Log.h"
#include "store/LootTable.h"

namespace quendar {

LootBox::LootBox(platform::Engine& engine, platform::Random& random)
    : items(LootTable::Of(engine).DrawDifferent(random, NUM_ITEMS)) {
    platform::Log::Info("Loot Box");
    for (const LootBoxItem& item : items) platform::Log::Info(item.ToString());
}

}  // namespace quendar

#pragma once
// One opened chest: NUM_ITEMS different rewards of the loot table, drawn by weight.
#include <vector>

#include "store/LootBoxItem.h"

namespace platform {
class Engine;
class Random;
}  // namespace platform

namespace quendar {

class LootBox {
public:
    static constexpr int NUM_ITEMS = 4;

    // Draws the rewards at once from the engine's table with random (fewer when
    // the table holds fewer entries) and logs them.
    LootBox(platform::Engine& engine, platform::Random& random);

    std::vector<LootBoxItem> items;
    // Per reward, set when it is paid: a skin already owned, paid as gems instead.
    std::vector<bool> paidAsGems;
};

}  // namespace quendar

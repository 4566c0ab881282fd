/*
 * Finds the engine's live spell panel through its registry slot.
 */
#include "battle/BattleInventory.h"

#include "battle/BattleRegistry.h"

namespace quendar {

BattleInventory* BattleInventory::Instance(platform::Engine& engine) { return BattleRegistry::Of(engine).inventory; }

}  // namespace quendar

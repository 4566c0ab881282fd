/*
 * Hands out the engine's own registry, made on first request.
 */
#include "battle/BattleRegistry.h"

namespace quendar {

BattleRegistry& BattleRegistry::Of(platform::Engine& engine) { return engine.GetOrCreateSystem<BattleRegistry>(); }

}  // namespace quendar

/*
 * Looks up the engine's LedgerEvents system, creating it when absent.
 */
#include "DistributedSync/LedgerEvents.h"

namespace quendar {

LedgerEvents& LedgerEvents::Of(platform::Engine& engine) { return engine.GetOrCreateSystem<LedgerEvents>(); }

}  // namespace quendar

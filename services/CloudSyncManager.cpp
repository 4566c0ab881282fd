/*
 * Creates the engine's CloudSyncManager on first request, and Init does nothing beyond that.
 */
#include "services/CloudSyncManager.h"

namespace quendar {

CloudSyncManager& CloudSyncManager::Of(platform::Engine& engine) { return engine.GetOrCreateSystem<CloudSyncManager>(); }

void CloudSyncManager::Init(platform::Engine& engine) { Of(engine); }

}  // namespace quendar

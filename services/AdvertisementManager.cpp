/*
 * Hands out one record per engine; Init merely asks for it and drops the result.
 */
#include "services/AdvertisementManager.h"

namespace quendar {

AdvertisementManager& AdvertisementManager::Of(platform::Engine& engine) { return engine.GetOrCreateSystem<AdvertisementManager>(); }

void AdvertisementManager::Init(platform::Engine& engine) { Of(engine); }

}  // namespace quendar

#include "services/GooglePlayManager.h"

#include "services/GamesService.h"

namespace quendar {

GooglePlayManager& GooglePlayManager::Of(platform::Engine& engine) { return engine.GetOrCreateSystem<GooglePlayManager>(); }

void GooglePlayManager::Init(platform::Engine& engine) { Of(engine); }

bool GooglePlayManager::CanUseSocialFeatures(platform::Engine& engine) { return GamesService::Of(engine).IsSignedIn(); }

}  // namespace quendar

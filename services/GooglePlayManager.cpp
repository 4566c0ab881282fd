#include "services/GooglePlayManager.h"

namespace quendar {

GooglePlayManager& GooglePlayManager::Of(platform::Engine& engine) { return engine.GetOrCreateSystem<GooglePlayManager>(); }

void GooglePlayManager::Init(platform::Engine& engine) { Of(engine); }

}  // namespace quendar

#include "store/GemController.h"

#include "services/RemoteConfig.h"

namespace quendar {

GemController& GemController::Of(platform::Engine& engine) { return engine.GetOrCreateSystem<GemController>(); }

void GemController::GenerateGems() {
    const RemoteConfig* remote = RemoteConfig::Instance(engine_);
    const int amount = remote ? remote->gemsForWinningBattle : kGemsForWinningBattle;
    gems += amount;
    lastGemsGivenAmount = amount;
}

}  // namespace quendar

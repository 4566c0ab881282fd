#include "progress/MissionsController.h"

namespace quendar {

MissionsController& MissionsController::Of(platform::Engine& engine) { return engine.GetOrCreateSystem<MissionsController>(); }

LevelCompletedReturnData MissionsController::LevelCompleted() {
    ++completedCount;
    return {};
}

}  // namespace quendar

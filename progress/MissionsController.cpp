#include "progress/MissionsController.h"

namespace quendar {

MissionsController& MissionsController::Instance() {
    static MissionsController controller;
    return controller;
}

LevelCompletedReturnData MissionsController::LevelCompleted() {
    ++completedCount;
    return {};
}

}  // namespace quendar

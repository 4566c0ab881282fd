#include "services/FirebaseController.h"

#include "platform/core/Log.h"
#include "services/MobileAnalyticsStandIn.h"

namespace quendar {

FirebaseController& FirebaseController::Of(platform::Engine& engine) {
    return engine.GetOrCreateSystem<FirebaseController>();
}

void FirebaseController::Start() {
    if (started_) return;
    started_ = true;
    platform::Log::Info("Starting the mobile analytics service");
    // The controller lives as long as the engine, so the callback can hold it.
    MobileAnalyticsStandIn::Of(engine_).CheckDependencies([this](MobileAnalyticsStandIn::DependencyStatus status) {
        initialized_ = status == MobileAnalyticsStandIn::DependencyStatus::Available;
    });
}

}  // namespace quendar

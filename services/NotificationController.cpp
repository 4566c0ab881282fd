#include "services/NotificationController.h"

#include <memory>

#include "platform/core/Engine.h"
#include "platform/core/EngineSlot.h"
#include "platform/core/DeviceClock.h"
#include "services/AndroidNotifications.h"
#include "services/TestLabStandIn.h"

namespace quendar {
namespace {

// The engine's notifications, once made.
std::unique_ptr<AndroidNotifications>& MadeNotifications(platform::Engine& engine) {
    return platform::SlotValue<std::unique_ptr<AndroidNotifications>, NotificationController>(engine);
}

}  // namespace

void NotificationController::Start() {
    // A test-lab scenario plays unattended: nothing is scheduled for a player.
    if (TestLabStandIn::Of(engine()).IsTesting()) return;
    auto& made = MadeNotifications(engine());
    if (!made) made = std::make_unique<AndroidNotifications>(engine(), platform::DeviceClock::Of(engine()).Now());
}

}  // namespace quendar

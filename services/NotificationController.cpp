#include "services/NotificationController.h"

#include <memory>

#include "platform/core/Engine.h"
#include "platform/core/LocalClock.h"
#include "services/AndroidNotifications.h"

namespace quendar {
namespace {

// The engine's notifications, once made.
struct NotificationsSlot : platform::EngineSystem {
    explicit NotificationsSlot(platform::Engine&) {}
    std::unique_ptr<AndroidNotifications> made;
};

}  // namespace

void NotificationController::Start() {
    auto& slot = engine().GetOrCreateSystem<NotificationsSlot>();
    if (!slot.made) slot.made = std::make_unique<AndroidNotifications>(engine(), platform::LocalClock::Now());
}

}  // namespace quendar

#pragma once
// Placed in a scene: when it starts, makes the run's notifications
// (AndroidNotifications) unless the engine has them already or a test-lab
// scenario is running.
#include "platform/core/Component.h"

namespace quendar {

class NotificationController : public platform::Component {
public:
    // Makes the engine's notifications once, for the device's local time now; none while a scenario runs.
    void Start() override;
};

}  // namespace quendar

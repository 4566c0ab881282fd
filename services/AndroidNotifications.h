#pragma once
// The game's local notifications: the "missions_mode" channel and its one
// reminder of the next missions release. Made once a run, it registers the
// channel, cancels whatever the app had scheduled or shown, and schedules the
// reminder afresh from the current release time and text, so that there is
// never more than one.
#include <chrono>

namespace platform {
class Engine;
}

namespace quendar {

class AndroidNotifications {
public:
    static constexpr const char* MissionsChannelId = "missions_mode";

    // Does all of the above for the release after now (the device's local time).
    AndroidNotifications(platform::Engine& engine, std::chrono::local_seconds now);

    // When the reminder fires.
    std::chrono::local_seconds ReminderTime() const { return reminderTime_; }

private:
    std::chrono::local_seconds reminderTime_;
};

}  // namespace quendar

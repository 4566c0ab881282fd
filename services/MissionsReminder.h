#pragma once
// When the next missions are released, and the reminder's title. Two missions
// come out every week; the reminder is for 15:00 local time on the next
// Friday after today (on a Friday, the Friday a week later).
#include <chrono>
#include <string>

namespace platform {
class Engine;
}

namespace quendar {

class MissionsReminder {
public:
    // The hour of the day the missions come out, local time.
    static constexpr int kReleaseHour = 15;

    // The next Friday after the day; a Friday gives the Friday a week later.
    static std::chrono::local_days RoundToNextFriday(std::chrono::local_days day);
    // 15:00 on the next Friday after now's day.
    static std::chrono::local_seconds GetTimeWhenMissionsAreReleased(std::chrono::local_seconds now);
    // The reminder's title: the remote text when remote configuration exists, else its default (logged).
    static std::string MissionsNotificationText(platform::Engine& engine);
};

}  // namespace quendar

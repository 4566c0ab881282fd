/*
 * Works out the next release time from calendar days in local time, and picks the reminder's text.
 */
#include "services/MissionsReminder.h"

#include "platform/core/Log.h"
#include "services/RemoteConfig.h"

namespace quendar {

using namespace std::chrono;

local_days MissionsReminder::RoundToNextFriday(local_days day) {
    const weekday today{day};
    // Sunday 5, Monday 4, Tuesday 3, Wednesday 2, Thursday 1, Friday 7, Saturday 6.
    const days ahead = Friday - today;
    // Weekday subtraction wraps into 0 to 6, so only a Friday gives 0.
    return day + (ahead == days{0} ? days{7} : ahead);
}

local_seconds MissionsReminder::GetTimeWhenMissionsAreReleased(local_seconds now) {
    // floor drops the time of day: Thursday 16:40 becomes Thursday 00:00, and one day plus 15
    // hours gives Friday 15:00. A Friday at 09:00 already gives the following week's Friday.
    return RoundToNextFriday(floor<days>(now)) + hours{kReleaseHour};
}

std::string MissionsReminder::MissionsNotificationText(platform::Engine& engine) {
    const RemoteConfig* remote = RemoteConfig::Instance(engine);
    if (!remote) return RemoteConfig::kDefaultMissionsNotificationText;
    platform::Log::Info("New missions text: " + remote->newMissionsNotificationText);
    return remote->newMissionsNotificationText;
}

}  // namespace quendar

/*
 * Returns the pinned instant if there is one, else the current time; local and UTC are pinned
 * independently.
 */
#include "platform/core/DeviceClock.h"

#include "platform/core/LocalClock.h"

namespace platform {

std::chrono::local_seconds DeviceClock::Now() const { return pinned_ ? *pinned_ : LocalClock::Now(); }

std::chrono::sys_seconds DeviceClock::UtcNow() const {
    return pinnedUtc_ ? *pinnedUtc_ : std::chrono::floor<std::chrono::seconds>(std::chrono::system_clock::now());
}

}  // namespace platform

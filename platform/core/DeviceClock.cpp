#include "platform/core/DeviceClock.h"

#include "platform/core/LocalClock.h"

namespace platform {

std::chrono::local_seconds DeviceClock::Now() const { return pinned_ ? *pinned_ : LocalClock::Now(); }

}  // namespace platform

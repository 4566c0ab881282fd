/*
 * Reads a monotonic clock, whose values are useful only as differences, and sleeps for positive
 * durations only.
 */
#include "platform/core/SystemClock.h"

#include <chrono>
#include <thread>

namespace platform {

double SystemClock::Seconds() {
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

void SystemClock::Sleep(double seconds) {
    if (seconds > 0) std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
}

}  // namespace platform

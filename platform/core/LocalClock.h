#pragma once
// The device's local wall clock, for what the game schedules by the calendar
// (the missions' releases); the battle never reads it.
#include <chrono>
#include <string>

namespace platform {

class LocalClock {
public:
    // Now, as the local date and time (whole seconds).
    static std::chrono::local_seconds Now();
    // "2027-01-08T15:00:00": the local date and time, without a zone.
    static std::string Text(std::chrono::local_seconds time);
};

}  // namespace platform

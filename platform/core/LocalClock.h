#pragma once
// The device's local wall clock, for what the game schedules by the calendar
// (the missions' releases); the battle never reads it.
#include <chrono>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

class LocalClock {
public:
    // Now, as the local date and time (whole seconds).
    static std::chrono::local_seconds Now();
    // "2027-01-08T15:00:00": the local date and time, without a zone.
    static std::string Text(std::chrono::local_seconds time);
    // Reads an ISO 8601 local date and time: "2027-01-08", "2027-01-08T15:00" or
    // "2027-01-08T15:00:00"; nothing for any other text or an impossible date or time.
    static std::optional<std::chrono::local_seconds> Parse(std::string_view text);
};

}  // namespace platform

#pragma once
// Numbers from the command line, read strictly: the whole text must be the
// number, in plain decimal, and inside its stated range. strtod would take
// "inf", "0x10" and "1e30" and leave the caller to guess what they meant.
#include <cstdint>
#include <optional>
#include <string_view>

namespace quendar {

class StrictNumber {
public:
    // Seconds of game time the runner accepts anywhere: a day is far past any battle.
    static constexpr double kMaxSeconds = 86400;

    // Digits only (no sign, no spaces), at most 2^64-1; nothing otherwise.
    static std::optional<std::uint64_t> Unsigned(std::string_view text);
    // A finite decimal number ("2", "0.5", "1e2") within [min, max]; nothing otherwise.
    static std::optional<double> Decimal(std::string_view text, double min, double max);
};

}  // namespace quendar

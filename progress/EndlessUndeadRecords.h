#pragma once
// The text forms of the Endless Undead records kept in the preferences:
// {"units":[kinds as numbers],"healthLoss":[floats]} and {"units":[...]}.
#include <optional>
#include <string>
#include <string_view>

#include "progress/EndlessUndeadController.h"

namespace quendar {

class EndlessUndeadRecords {
public:
    // The survivors record; none, with the reason in why, when the text is not one.
    // A missing member reads as an empty list.
    static std::optional<EndlessUndeadController::Units> ParseUnits(std::string_view text, std::string& why);
    static std::string Write(const EndlessUndeadController::Units& units);
    // Gives each survivor one loss: 0 (whole) for one without, a loss without a
    // survivor dropped; true when the lists differed in length.
    static bool MatchLengths(EndlessUndeadController::Units& units);
    // The seen-kinds record; none, with the reason in why, when the text is not one.
    static std::optional<EndlessUndeadController::UnitsSeen> ParseUnitsSeen(std::string_view text, std::string& why);
    static std::string Write(const EndlessUndeadController::UnitsSeen& seen);
};

}  // namespace quendar

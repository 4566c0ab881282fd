#pragma once
// The tournament's record: one JSON object under "tournament" in the
// preference store, its members in a fixed order (docs/progress.md).
#include <functional>
#include <string>
#include <string_view>

#include "progress/TournamentProgress.h"

namespace quendar {

class TournamentRecord {
public:
    static constexpr const char* kKey = "tournament";

    // The record's text, members in their written order.
    static std::string Write(const TournamentProgress& progress);

    // What a read found usable.
    struct Found {
        bool isRecord = false;  // the text is a JSON object
        bool ladder = false;    // "tournamentLadder" is a list whose every entry is a list
        bool levels = false;    // "roundLevels" is a list
    };
    // Sets each field whose member the text has and leaves the others as they
    // are. Numbers are truncated to whole numbers; a "lastTournamentFinishTime"
    // that is not a decimal text reads as 0; a ladder entrant that isKnown
    // refuses, or that is not a text, is left out with a log line.
    static Found Read(std::string_view text, TournamentProgress& progress,
                      const std::function<bool(const std::string&)>& isKnown);
};

}  // namespace quendar

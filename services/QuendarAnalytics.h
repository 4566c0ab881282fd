#pragma once
// Analytics events. The local stand-in keeps the reported events in order so
// that tests can read them.
#include <map>
#include <string>
#include <vector>

namespace quendar {

class QuendarAnalytics {
public:
    enum class Event { GameStart, GameStartEndlessUndead, GameStartTournament, GameWin, GameLose };
    using Parameters = std::map<std::string, std::string>;
    struct Report {
        std::string name;
        Parameters parameters;
    };

    static const char* EventName(Event event);
    static void ReportEvent(Event event);
    static void ReportEvent(const std::string& customEventName, const Parameters& eventData);

    static std::vector<Report> reported;
};

}  // namespace quendar

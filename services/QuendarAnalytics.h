#pragma once
// Analytics events. The local stand-in keeps the reported events in order so
// that tests can read them.
#include <map>
#include <string>
#include <vector>

#include "platform/core/Engine.h"

namespace quendar {

class QuendarAnalytics final : public platform::EngineSystem {
public:
    explicit QuendarAnalytics(platform::Engine&) {}
    // The engine's analytics record.
    static QuendarAnalytics& Of(platform::Engine& engine);
    enum class Event { GameStart, GameStartEndlessUndead, GameStartTournament, GameWin, GameLose };
    using Parameters = std::map<std::string, std::string>;
    struct Report {
        std::string name;
        Parameters parameters;
    };

    static const char* EventName(Event event);
    void ReportEvent(Event event);
    void ReportEvent(const std::string& customEventName, const Parameters& eventData);

    std::vector<Report> reported;
};

}  // namespace quendar

#include "services/QuendarAnalytics.h"

namespace quendar {

QuendarAnalytics& QuendarAnalytics::Of(platform::Engine& engine) { return engine.GetOrCreateSystem<QuendarAnalytics>(); }

const char* QuendarAnalytics::EventName(Event event) {
    switch (event) {
        case Event::GameStart: return "GameStart";
        case Event::GameStartEndlessUndead: return "GameStartEndlessUndead";
        case Event::GameStartTournament: return "GameStartTournament";
        case Event::GameWin: return "GameWin";
        case Event::GameLose: return "GameLose";
    }
    return "";
}

void QuendarAnalytics::ReportEvent(Event event) { reported.push_back({EventName(event), {}}); }

void QuendarAnalytics::ReportEvent(const std::string& customEventName, const Parameters& eventData) {
    reported.push_back({customEventName, eventData});
}

}  // namespace quendar

#include "services/QuendarAnalytics.h"

#include "platform/core/EnumSetting.h"

namespace quendar {

QuendarAnalytics& QuendarAnalytics::Of(platform::Engine& engine) { return engine.GetOrCreateSystem<QuendarAnalytics>(); }

namespace {
const platform::EnumNames<QuendarAnalytics::Event> kEventNames = {
    {QuendarAnalytics::Event::GameStart, "GameStart"},
    {QuendarAnalytics::Event::GameStartEndlessUndead, "GameStartEndlessUndead"},
    {QuendarAnalytics::Event::GameStartTournament, "GameStartTournament"},
    {QuendarAnalytics::Event::GameWin, "GameWin"},
    {QuendarAnalytics::Event::GameLose, "GameLose"},
};
}  // namespace

const char* QuendarAnalytics::EventName(Event event) { return platform::EnumName(event, kEventNames, ""); }

void QuendarAnalytics::ReportEvent(Event event) { reported.push_back({EventName(event), {}}); }

void QuendarAnalytics::ReportEvent(const std::string& customEventName, const Parameters& eventData) {
    reported.push_back({customEventName, eventData});
}

}  // namespace quendar

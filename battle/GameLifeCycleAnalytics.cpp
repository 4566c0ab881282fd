/*
 * Sends the battle's milestones to the analytics services. The functions are static and keep no
 * state, reaching the services through the engine, which comes from the level or is passed in. A
 * start goes out as a general event and, for some game types, a second report; a campaign finish
 * goes to the funnel, and a win carries the values gathered by ResultParameters.
 */
#include "battle/GameLifeCycleAnalytics.h"

#include "battle/BattleLevel.h"
#include "progress/CampaignData.h"
#include "services/FunnelEvent.h"

namespace quendar {

namespace {
// Reads the selection at the moment of the call, so a report sent after the selection changes
// names the new level.
std::string CampaignMapLevel(platform::Engine& engine) { return std::to_string(CampaignData::Of(engine).campaignMapLevelSelected); }
}  // namespace

void GameLifeCycleAnalytics::StartGameAnalytics(BattleLevel& level) {
    QuendarAnalytics::Of(level.engine()).ReportEvent(QuendarAnalytics::Event::GameStart);
    // A saga battle adds nothing to the general GameStart event above.
    switch (level.GetGameType()) {
        case BattleLevel::GAME_TYPE::CAMPAIGN: FunnelEvent::Of(level.engine()).ReportFunnelEvent("GameStartCampaign", CampaignMapLevel(level.engine())); break;
        case BattleLevel::GAME_TYPE::ENDLESS_UNDEAD:
            QuendarAnalytics::Of(level.engine()).ReportEvent(QuendarAnalytics::Event::GameStartEndlessUndead);
            break;
        case BattleLevel::GAME_TYPE::TOURNAMENT: QuendarAnalytics::Of(level.engine()).ReportEvent(QuendarAnalytics::Event::GameStartTournament); break;
        case BattleLevel::GAME_TYPE::SAGA: break;
    }
}

void GameLifeCycleAnalytics::CampaignLevelFinishedAnalytics(platform::Engine& engine) {
    FunnelEvent::Of(engine).ReportFunnelEvent("CampaignLevelFinish", CampaignMapLevel(engine));
}

// Difficulty goes out as the enum's number, so reordering that enum would change the meaning of
// reported values.
QuendarAnalytics::Parameters GameLifeCycleAnalytics::ResultParameters(BattleLevel& level, double timeSinceSceneLoad) {
    return {{"gameType", BattleLevel::GameTypeName(level.GetGameType())},
            {"difficulty", static_cast<int>(CampaignData::Of(level.engine()).difficulty)},
            {"time", static_cast<float>(timeSinceSceneLoad)}};
}

void GameLifeCycleAnalytics::WinAnalytics(BattleLevel& level, double timeSinceSceneLoad) {
    QuendarAnalytics::Of(level.engine()).ReportEvent(QuendarAnalytics::EventName(QuendarAnalytics::Event::GameWin),
                                  ResultParameters(level, timeSinceSceneLoad));
}

}  // namespace quendar

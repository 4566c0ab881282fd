#include "battle/GameLifeCycleAnalytics.h"

#include "levels/Level.h"
#include "platform/core/Json.h"
#include "progress/CampaignData.h"
#include "services/FunnelEvent.h"

namespace quendar {

namespace {
std::string CampaignMapLevel() { return std::to_string(CampaignData::campaignMapLevelSelected); }
}  // namespace

void GameLifeCycleAnalytics::StartGameAnalytics(Level& level) {
    QuendarAnalytics::ReportEvent(QuendarAnalytics::Event::GameStart);
    switch (level.GetGameType()) {
        case Level::GAME_TYPE::CAMPAIGN: FunnelEvent::ReportFunnelEvent("GameStartCampaign", CampaignMapLevel()); break;
        case Level::GAME_TYPE::ENDLESS_UNDEAD:
            QuendarAnalytics::ReportEvent(QuendarAnalytics::Event::GameStartEndlessUndead);
            break;
        case Level::GAME_TYPE::TOURNAMENT: QuendarAnalytics::ReportEvent(QuendarAnalytics::Event::GameStartTournament); break;
        case Level::GAME_TYPE::SAGA: break;
    }
}

void GameLifeCycleAnalytics::CampaignLevelFinishedAnalytics() {
    FunnelEvent::ReportFunnelEvent("CampaignLevelFinish", CampaignMapLevel());
}

QuendarAnalytics::Parameters GameLifeCycleAnalytics::ResultParameters(Level& level, double timeSinceSceneLoad) {
    return {{"gameType", Level::GameTypeName(level.GetGameType())},
            {"difficulty", std::to_string(static_cast<int>(CampaignData::difficulty))},
            {"time", platform::Json::FormatNumber(timeSinceSceneLoad)}};
}

void GameLifeCycleAnalytics::WinAnalytics(Level& level, double timeSinceSceneLoad) {
    QuendarAnalytics::ReportEvent(QuendarAnalytics::EventName(QuendarAnalytics::Event::GameWin),
                                  ResultParameters(level, timeSinceSceneLoad));
}

}  // namespace quendar

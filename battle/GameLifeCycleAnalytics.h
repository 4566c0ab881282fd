#pragma once
// The analytics of a battle's life: its start, a campaign level's finish, a win.
#include "services/QuendarAnalytics.h"

namespace quendar {

class BattleLevel;

class GameLifeCycleAnalytics {
public:
    static void StartGameAnalytics(BattleLevel& level);
    static void CampaignLevelFinishedAnalytics(platform::Engine& engine);
    // "gameType", "difficulty" and "time" (seconds since the scene loaded).
    static void WinAnalytics(BattleLevel& level, double timeSinceSceneLoad);
    // The parameters of a result event: "gameType", "difficulty", "time".
    static QuendarAnalytics::Parameters ResultParameters(BattleLevel& level, double timeSinceSceneLoad);
};

}  // namespace quendar

#pragma once
// The analytics of a battle's life: its start, a campaign level's finish, a win.
#include "services/QuendarAnalytics.h"

namespace quendar {

class Level;

class GameLifeCycleAnalytics {
public:
    static void StartGameAnalytics(Level& level);
    static void CampaignLevelFinishedAnalytics(platform::Engine& engine);
    // "gameType", "difficulty" and "time" (seconds since the scene loaded).
    static void WinAnalytics(Level& level, double timeSinceSceneLoad);
    // The parameters of a result event: "gameType", "difficulty", "time".
    static QuendarAnalytics::Parameters ResultParameters(Level& level, double timeSinceSceneLoad);
};

}  // namespace quendar

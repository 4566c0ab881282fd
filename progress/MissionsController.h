#pragma once
// The missions mode's store, as far as the battle records a won mission.
#include "progress/CampaignData.h"
#include "progress/LevelCompletedReturnData.h"

#include "platform/core/Engine.h"

namespace quendar {

class MissionsController final : public platform::EngineSystem {
public:
    explicit MissionsController(platform::Engine&) {}
    // The engine's missions record.
    static MissionsController& Of(platform::Engine& engine);

    // Records the current mission as completed at its difficulty.
    LevelCompletedReturnData LevelCompleted();
    int GetCurrentLevel() const { return currentLevel; }
    CampaignData::DIFFICULTY GetCurrentDifficulty() const { return currentDifficulty; }

    int currentLevel = 1;
    CampaignData::DIFFICULTY currentDifficulty = CampaignData::DIFFICULTY::NORMAL;
    int completedCount = 0;
};

}  // namespace quendar

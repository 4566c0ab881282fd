#pragma once
// The missions mode's store, as far as the battle records a won mission.
#include "progress/CampaignData.h"
#include "progress/LevelCompletedReturnData.h"

#include <string>

#include "platform/core/Engine.h"

namespace quendar {

class MissionsController final : public platform::EngineSystem {
public:
    static constexpr const char* kUnlockedKey = "HasUnlockedMissions";

    explicit MissionsController(platform::Engine& engine) : engine_(engine) {}
    // The engine's missions record.
    static MissionsController& Of(platform::Engine& engine);

    // Records the current mission as completed at its difficulty.
    LevelCompletedReturnData LevelCompleted();
    int GetCurrentLevel() const { return currentLevel; }
    CampaignData::DIFFICULTY GetCurrentDifficulty() const { return currentDifficulty; }
    // Whether the current mission's item gift was given at the current difficulty.
    bool GetMissionGiftGiven() const;
    // Records the current mission's item gift at the current difficulty, and saves.
    void SetMissionGiftGiven();
    // False: the mode is open. Outside developer mode the first ask records "HasUnlockedMissions" and saves.
    static bool IsLocked(platform::Engine& engine);

    int currentLevel = 1;
    CampaignData::DIFFICULTY currentDifficulty = CampaignData::DIFFICULTY::NORMAL;
    int completedCount = 0;

private:
    std::string GiftKey() const;
    platform::Engine& engine_;
};

}  // namespace quendar

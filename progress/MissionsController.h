#pragma once
// The missions mode: single battles released two a week, each playable at
// Normal, Hard and Insane. It keeps the missions template, the record
// "sagaSaveData" (missions won with their highest difficulty, item gifts
// given) and the mission being played. A win above the highest difficulty won
// before gives stars and a crown; every released mission stays playable. "Now"
// is the engine's DeviceClock, so a test or the runner can set the date.
#include <chrono>
#include <string>

#include "progress/CampaignData.h"
#include "progress/LevelCompletedReturnData.h"
#include "progress/MissionsData.h"
#include "progress/SagaSaveData.h"

#include "platform/core/Engine.h"

namespace quendar {

class MissionsController final : public platform::EngineSystem {
public:
    using DIFFICULTY = CampaignData::DIFFICULTY;
    static constexpr const char* kUnlockedKey = "HasUnlockedMissions";
    // The badge counts missions released within this many days and not yet won.
    static constexpr int kRecentDays = 14;

    struct MissionLevelCompletionStatus {
        bool HasBeenCompleted = false;
        DIFFICULTY HighestDifficultyCompletedAt = DIFFICULTY::NORMAL;
    };

    // Loads the record and the template "MissionsData".
    explicit MissionsController(platform::Engine& engine);
    // The engine's missions mode, made on first use.
    static MissionsController& Of(platform::Engine& engine);

    const MissionsData& GetMissionsData() const { return data_; }
    // Replaces the missions template (a test's own list and dates).
    void SetMissionsData(MissionsData data) { data_ = std::move(data); }
    SagaSaveData& Record() { return record_; }

    // The mission and difficulty about to be played; reports the start.
    void StartLevel(int level, DIFFICULTY difficulty);
    // Records the current mission as won at the current difficulty and saves; its stars.
    LevelCompletedReturnData LevelCompleted();
    // The campaign level a mission leads to: none.
    std::string LevelToLoad() const { return ""; }
    int GetCurrentLevel() const { return currentLevel; }
    DIFFICULTY GetCurrentDifficulty() const { return currentDifficulty; }
    // Whether the mission was won, and its highest difficulty won (NORMAL when not).
    MissionLevelCompletionStatus GetMissionCompletion(int level) const;
    // The mission that has just earned a new crown, -1 when none.
    int LevelLastCompletedWithAnUnlockedCrown() const { return lvlJustUnlockedACrownAt; }
    void SetHasShownUnlockCrownAnimation() { lvlJustUnlockedACrownAt = -1; }
    // Whether the current mission's item gift was given at the current difficulty.
    bool GetMissionGiftGiven() const;
    // Records the current mission's item gift at the current difficulty once, and saves.
    void SetMissionGiftGiven();
    // Forgets every mission won and every gift given, and saves.
    void ResetCrowns();

    // False: the mode is open to every player. Only asks; it writes nothing.
    static bool IsLocked(platform::Engine& engine);
    // The player opened the missions: outside developer mode the first time records "HasUnlockedMissions".
    static void RecordMissionsOpened(platform::Engine& engine);

    // Missions released by now.
    int GetNumLevels() const;
    // Missions released in the last kRecentDays days by now and not yet won.
    int GetNumLevelsHaveNotPlayedButCan() const;
    // The missions' now: the engine's local date and time.
    std::chrono::local_seconds GetOfficialDateNow() const;
    // 15:00 on the next Friday after today (on a Friday, a week later): the next release.
    std::chrono::local_seconds GetTimeWhenMissionsAreReleased() const;
    // Merges a cloud copy of the record into the local one (the best of both) and
    // saves; false, logged, when the text is not a readable record (nothing merged).
    bool MergeInFromCloud(const std::string& missionsSaveData);

    // The mission being played.
    int currentLevel = 1;
    DIFFICULTY currentDifficulty = DIFFICULTY::NORMAL;
    int lvlJustUnlockedACrownAt = -1;

private:
    // Release minus now, in days (fractional; negative once released).
    double DaysUntilRelease(std::size_t k) const;
    // The stars of a win at d over the best earlier win b (-1 for none).
    static int StarsFor(int best, DIFFICULTY d);

    platform::Engine& engine_;
    SagaSaveData record_;
    MissionsData data_;
};

}  // namespace quendar

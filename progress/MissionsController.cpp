/*
 * Tracks the missions: which level is being played, the best difficulty won on each, the gifts
 * given and which missions are released. StartLevel sets the current level and difficulty, and
 * LevelCompleted and the gift methods act on that pair, so it has to come first. Changes to the
 * record are saved as they are made. Release questions compare the mission dates with the device
 * clock, and cloud data is parsed into a separate record before it is merged.
 */
#include "progress/MissionsController.h"

#include <algorithm>

#include "platform/core/DeviceClock.h"
#include "platform/core/Log.h"
#include "platform/store/PreferenceStore.h"
#include "platform/store/Preferences.h"
#include "services/DevMode.h"
#include "services/MissionsReminder.h"
#include "services/QuendarAnalytics.h"

namespace quendar {

using namespace std::chrono;

MissionsController::MissionsController(platform::Engine& engine)
    : engine_(engine), record_(platform::Preferences(engine)), data_(MissionsData::Load(engine)) {
    // Loaded here so that the queries and merges that follow work on the saved progress.
    record_.Load();
}

MissionsController& MissionsController::Of(platform::Engine& engine) {
    return engine.GetOrCreateSystem<MissionsController>();
}

void MissionsController::StartLevel(int level, DIFFICULTY difficulty) {
    currentLevel = level;
    currentDifficulty = difficulty;
    const AnalyticsParameters parameters{{"level", level}, {"difficulty", static_cast<int>(difficulty)}};
    QuendarAnalytics& analytics = QuendarAnalytics::Of(engine_);
    analytics.ReportEvent(QuendarAnalytics::Event::GameStartMission, parameters);
    // The event is sent a second time with the level in its name, ending in _7 for level 7, so
    // single levels can be counted by name alone.
    analytics.ReportEvent(std::string(QuendarAnalytics::EventName(QuendarAnalytics::Event::GameStartMission)) + "_" +
                              std::to_string(level),
                          parameters);
}

// The best earlier difficulty is -1 for a mission not yet won. The rewards add up: a first win on
// Insane gives 1 + 2 + 3 = 6 stars, the same as winning on Normal, Hard and Insane in turn for 1,
// 2 and 3. Repeating a difficulty already won gives 0.
int MissionsController::StarsFor(int best, DIFFICULTY d) {
    const int played = static_cast<int>(d), hard = static_cast<int>(DIFFICULTY::HARD);
    const int insane = static_cast<int>(DIFFICULTY::INSANE);
    int stars = 0;
    if (best < 0) stars += 1;                         // the first win
    if (best <= 0 && played >= hard) stars += 2;      // the first win above Normal
    if (best < insane && played == insane) stars += 3;  // the first win on Insane
    return stars;
}

LevelCompletedReturnData MissionsController::LevelCompleted() {
    const int level = currentLevel;
    const int difficulty = static_cast<int>(currentDifficulty);
    QuendarAnalytics& analytics = QuendarAnalytics::Of(engine_);
    analytics.ReportEventWithDetail(QuendarAnalytics::Event::MissionLevelFinish, level);
    analytics.ReportEvent(std::string(QuendarAnalytics::EventName(QuendarAnalytics::Event::MissionLevelFinish)) + "_" +
                          std::to_string(level));

    int best = -1;  // the last entry of the mission wins
    bool found = false;
    for (SagaSaveData::SagaLevelComplete& entry : record_.sagaLevelsCompleted) {
        if (entry.levelNumber != level) continue;
        found = true;
        // Read before the entry is raised in the next statement. A Hard win over an earlier Normal
        // one has to be compared with the old value to earn its 2 stars.
        best = entry.highestDifficulty;
        // The maximum keeps a later win on an easier difficulty from lowering the record.
        entry.highestDifficulty = std::max(difficulty, entry.highestDifficulty);
    }
    if (!found) record_.sagaLevelsCompleted.push_back({level, difficulty});

    LevelCompletedReturnData result;
    // Only the number is worked out here; the stars are given when the caller uses AwardStars on
    // the result.
    result.NumStarsToGive = StarsFor(best, currentDifficulty);
    if (result.NumStarsToGive > 0) lvlJustUnlockedACrownAt = level;
    record_.Save();
    return result;
}

MissionsController::MissionLevelCompletionStatus MissionsController::GetMissionCompletion(int level) const {
    for (const SagaSaveData::SagaLevelComplete& entry : record_.sagaLevelsCompleted)
        if (entry.levelNumber == level) return {true, static_cast<DIFFICULTY>(entry.highestDifficulty)};
    return {};
}

bool MissionsController::GetMissionGiftGiven() const {
    // Gifts are recorded by level and difficulty name together, so a gift taken on one difficulty
    // does not block the one on another.
    const std::string difficulty = CampaignProgress::DifficultyName(currentDifficulty);
    for (const SagaSaveData::SagaLevelGiftGiven& entry : record_.sagaLevelsGiftsGiven)
        if (entry.levelNumber == currentLevel && entry.difficulty == difficulty) return true;
    return false;
}

void MissionsController::SetMissionGiftGiven() {
    // Keeps the list free of duplicates and avoids a needless save.
    if (GetMissionGiftGiven()) return;
    record_.sagaLevelsGiftsGiven.push_back({currentLevel, CampaignProgress::DifficultyName(currentDifficulty)});
    record_.Save();
}

void MissionsController::ResetCrowns() {
    record_.sagaLevelsCompleted.clear();
    record_.sagaLevelsGiftsGiven.clear();
    record_.Save();
}

bool MissionsController::IsLocked(platform::Engine&) { return false; }

void MissionsController::RecordMissionsOpened(platform::Engine& engine) {
    if (DevMode::IsInDevMode(engine)) return;
    platform::PreferenceStore& store = platform::Preferences(engine);
    // The presence of the key is what counts, so the store is written and flushed only the first
    // time.
    if (store.HasKey(kUnlockedKey)) return;
    store.SetInt(kUnlockedKey, 1);
    store.Save();
}

local_seconds MissionsController::GetOfficialDateNow() const { return platform::DeviceClock::Of(engine_).Now(); }

local_seconds MissionsController::GetTimeWhenMissionsAreReleased() const {
    return MissionsReminder::GetTimeWhenMissionsAreReleased(GetOfficialDateNow());
}

// Positive before the release and negative after it, with fractions: a mission due in 36 hours
// gives 1.5, one released 12 hours ago gives -0.5.
double MissionsController::DaysUntilRelease(std::size_t k) const {
    return duration<double, days::period>(data_.ReleaseOf(k) - GetOfficialDateNow()).count();
}

int MissionsController::GetNumLevels() const {
    int released = 0;
    for (std::size_t k = 0; k < data_.levels.size(); ++k)
        if (DaysUntilRelease(k) < 0) ++released;
    return released;
}

int MissionsController::GetNumLevelsHaveNotPlayedButCan() const {
    int count = 0;
    for (std::size_t k = 0; k < data_.levels.size(); ++k) {
        const double span = DaysUntilRelease(k);
        int number = 0;
        // The window is open at both ends: released, but less than kRecentDays ago. LevelNumber
        // has to run before the completion check because it fills in number; an entry for which it
        // returns false is skipped.
        if (span > -kRecentDays && span < 0 && data_.levels[k].LevelNumber(number) &&
            !GetMissionCompletion(number).HasBeenCompleted)
            ++count;
    }
    return count;
}

bool MissionsController::MergeInFromCloud(const std::string& missionsSaveData) {
    // A record of its own takes the cloud text, so a failed read leaves the player's progress
    // untouched.
    SagaSaveData incoming(platform::Preferences(engine_));
    std::string problem;
    if (!incoming.Read(missionsSaveData, problem)) {
        platform::Log::Error("Cloud missions record could not be read (" + problem + "); nothing merged");
        return false;
    }
    platform::Log::Info("Merging in the cloud's missions record: " + missionsSaveData);
    record_.MergeIn(&incoming);
    return true;
}

}  // namespace quendar

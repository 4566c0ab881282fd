/*
 * Runs one Endless Undead campaign after another on top of the preferences and the campaign save
 * slot. Starting a run first settles the previous one, then clears its values and resets the slot.
 * During play the night counter advances and newly met kinds are recorded, and Finish reports the
 * result. The stored night ties these steps together: Finish leaves it in place, because the next
 * start still reads it to note how far the last run got.
 */
#include "progress/EndlessUndeadController.h"

#include <algorithm>

#include "platform/core/Log.h"
#include "platform/store/PreferenceStore.h"
#include "platform/store/Preferences.h"
#include "progress/EndlessUndeadData.h"
#include "services/GamesService.h"
#include "services/QuendarAnalytics.h"

namespace quendar {

EndlessUndeadController& EndlessUndeadController::Of(platform::Engine& engine) {
    return engine.GetOrCreateSystem<EndlessUndeadController>();
}

// Built from the kind's name, so renaming a kind would leave its stored flag behind under the old
// key.
std::string EndlessUndeadController::DiscoveredKey(UnitType kind) {
    return "EndlessUndeadDiscovered_" + std::string(UnitTypeName(kind));
}

void EndlessUndeadController::SwitchToEndlessUndeadMode() {
    platform::Log::Info("Switch to Endless Undead Mode");
    // Load takes no slot argument, so the slot has to be selected first.
    CampaignData::Of(engine_).SetSaveSlot(CampaignData::ENDLESS_UNDEAD_SAVE_SLOT);
    CampaignData::Of(engine_).Load();
}

void EndlessUndeadController::StartNewEndlessUndeadCampaign(CampaignData::DIFFICULTY difficulty) {
    CampaignData& campaign = CampaignData::Of(engine_);
    platform::PreferenceStore& prefs = platform::Preferences(engine_);
    campaign.SetSaveSlot(CampaignData::ENDLESS_UNDEAD_SAVE_SLOT);
    campaign.Load();
    // Has to run before the next two steps, which reset the finished flag and delete the night it
    // reads. A stored night of 4 is noted here as 5; after the cleanup it would read as 0.
    SaveDaysSurvivedInLastRun();
    runFinished_ = false;
    CleanUpDataFromLastRun();
    // Each first sighting is announced again in the new run.
    for (UnitType kind : unitsToCheckFor) prefs.SetInt(DiscoveredKey(kind), 0);
    EndlessUndeadData::SetDifficulty(prefs, difficulty);
    prefs.Save();
    campaign.ResetSlot(CampaignData::ENDLESS_UNDEAD_SAVE_SLOT);
    campaign.level = CampaignData::CAMPAIGN_FINISHED_LEVEL;
    campaign.Save();
}

void EndlessUndeadController::SaveDaysSurvivedInLastRun() {
    platform::PreferenceStore& prefs = platform::Preferences(engine_);
    const int day = EndlessUndeadData::CurrentDay(prefs);
    // A run started and started again before its first night was decided survived nothing.
    if (day <= 0 && !runFinished_) return;
    daysSurvivedInLastRun_ = day + 1;
    if (daysSurvivedInLastRun_ > EndlessUndeadData::BestDaysSurvived(prefs))
        EndlessUndeadData::SetBestDaysSurvived(prefs, daysSurvivedInLastRun_);
}

void EndlessUndeadController::CleanUpDataFromLastRun() {
    platform::PreferenceStore& prefs = platform::Preferences(engine_);
    // Deleting lets the getters in EndlessUndeadData fall back to their defaults, such as night 0
    // and 500 gold. The names must stay equal to the key constants there.
    for (const char* key : {"endlessUndead_units", "endlessUndead_currentDay", "endlessUndead_gold",
                            "endlessUndead_zombiesKilled", "endlessUndead_unitsSeen"})
        prefs.DeleteKey(key);
}

void EndlessUndeadController::ProgressToNextDay() {
    const int day = EndlessUndeadData::CurrentDay(platform::Preferences(engine_)) + 1;
    EndlessUndeadData::SetCurrentDay(engine_, day);
    platform::Log::Info("New day: " + std::to_string(day));
}

void EndlessUndeadController::SeenUnit(UnitType type) {
    platform::PreferenceStore& prefs = platform::Preferences(engine_);
    std::vector<UnitType> seen = EndlessUndeadData::UnitsSeen(prefs);
    if (std::find(seen.begin(), seen.end(), type) != seen.end()) return;
    seen.push_back(type);
    EndlessUndeadData::SetUnitsSeen(prefs, seen);
    platform::Log::Info("Seen unit: " + std::string(UnitTypeName(type)));
}

// Call it once per run, before the next run starts: each call counts and reports again, and the
// night and difficulty are read from the preferences as they stand.
void EndlessUndeadController::Finish() {
    ++runsFinished;
    runFinished_ = true;
    const platform::PreferenceStore& prefs = platform::Preferences(engine_);
    const int nights = EndlessUndeadData::CurrentDay(prefs) + 1;
    const std::string& board = Leaderboards().For(EndlessUndeadData::Difficulty(prefs));
    GamesService::Of(engine_).ReportScore(nights, board, [](bool succeeded) {
        if (succeeded) platform::Log::Info("Reported endless undead days survived");
    });
    QuendarAnalytics::Of(engine_).ReportEvent(QuendarAnalytics::Event::EndlessUndeadNightsSurvived,
                                              QuendarAnalytics::SimpleSingleVariableMapping("nights", nights));
}

const EndlessUndeadLeaderboards& EndlessUndeadController::Leaderboards() {
    // Loaded on first use and then kept, so the board reference taken in Finish stays valid.
    if (!leaderboards_) leaderboards_ = EndlessUndeadLeaderboards::Load(engine_);
    return *leaderboards_;
}

}  // namespace quendar

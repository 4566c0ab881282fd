#pragma once
// The Endless Undead run values, each over its own preference key (a missing
// key reads as its default). The setters write without flushing: the next
// record save, or the start of a new run, makes them permanent.
#include <string>
#include <vector>

#include "progress/CampaignProgress.h"
#include "progress/EndlessUndeadController.h"

namespace platform {
class Engine;
class PreferenceStore;
}

namespace quendar {

class EndlessUndeadData {
public:
    static constexpr int kDefaultGold = 500;
    static constexpr float kDefaultStatueHealthLost = 500;

    // The night being played, counted from 0.
    static int CurrentDay(const platform::PreferenceStore& prefs);
    // Stores the night; nights 1, 5, 10 and 20 on unlock their achievements.
    static void SetCurrentDay(platform::Engine& engine, int day);
    // The run's difficulty; NORMAL when absent or not a difficulty (logged).
    static CampaignProgress::DIFFICULTY Difficulty(const platform::PreferenceStore& prefs);
    static void SetDifficulty(platform::PreferenceStore& prefs, CampaignProgress::DIFFICULTY difficulty);
    // The best night (1-based) a run ended on, over all runs.
    static int BestDaysSurvived(const platform::PreferenceStore& prefs);
    static void SetBestDaysSurvived(platform::PreferenceStore& prefs, int days);
    // The friendly gold carried into the next night.
    static int Gold(const platform::PreferenceStore& prefs);
    static void SetGold(platform::PreferenceStore& prefs, int gold);
    // The friendly statue's damage carried into the next night.
    static float StatueHealthLost(const platform::PreferenceStore& prefs);
    static void SetStatueHealthLost(platform::PreferenceStore& prefs, float lost);
    // The dead killed in this run, and over all runs.
    static int ZombiesKilled(const platform::PreferenceStore& prefs);
    static void SetZombiesKilled(platform::PreferenceStore& prefs, int count);
    static int TotalZombiesKilled(const platform::PreferenceStore& prefs);
    // Stores the total; 100 and more, and 1000 and more, unlock their achievements.
    static void SetTotalZombiesKilled(platform::Engine& engine, int count);
    // One more enemy dead unit killed for good: both counts rise by one.
    static void CountKill(platform::Engine& engine);
    // The cloud copy's best night and total kills: each local value rises to the
    // cloud's when that is higher (through the setters above, so the kill
    // achievements unlock), never falls; flushes the store when one rose.
    static void RaiseToCloudValues(platform::Engine& engine, int bestDaysSurvived, int totalZombiesKilled);
    // A barricade bought for the next night.
    static bool HasBarricade(const platform::PreferenceStore& prefs);
    static void SetHasBarricade(platform::PreferenceStore& prefs, bool has);
    // The survivors of the last night won, one health loss each; none when absent,
    // or when the record does not parse (logged). Lists of unequal length are
    // matched (logged): a survivor without a loss is whole, a loss without one dropped.
    static EndlessUndeadController::Units Units(const platform::PreferenceStore& prefs);
    // Stores the survivors, the two lists matched as above (the record's text is logged).
    static void SetUnits(platform::PreferenceStore& prefs, const std::vector<UnitType>& units,
                         const std::vector<float>& healthLoss);
    // The dead kinds met in this run; an absent key is first stored as an empty
    // list; a record that does not parse reads as empty (logged).
    static std::vector<UnitType> UnitsSeen(platform::PreferenceStore& prefs);
    static void SetUnitsSeen(platform::PreferenceStore& prefs, const std::vector<UnitType>& kinds);
    // Keeps the stored survivors, in order, with every health loss 0; without a
    // record, stores an empty one.
    static void HealAllUnits(platform::PreferenceStore& prefs);
};

}  // namespace quendar

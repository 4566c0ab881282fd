/*
 * Keeps the values of an Endless Undead run, and the records that span runs, in the preference
 * store. Plain numbers go straight to their key, while the survivors and the seen kinds pass
 * through EndlessUndeadRecords as text. Setters that can unlock an achievement take the engine
 * instead of the store, and the compound operations, such as counting a kill or merging cloud
 * values, go through those setters so that no threshold is skipped. Records that cannot be read
 * are logged and treated as empty, so callers get a usable value either way.
 */
#include "progress/EndlessUndeadData.h"

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/store/PreferenceStore.h"
#include "platform/store/Preferences.h"
#include "progress/AchievementsData.h"
#include "progress/EndlessUndeadRecords.h"

namespace quendar {

namespace {
// These names are the saved format: after a rename, existing values would read as their defaults.
// The keys that end with a run are spelled out again in
// EndlessUndeadController::CleanUpDataFromLastRun and must change together with it.
constexpr const char* kCurrentDay = "endlessUndead_currentDay";
constexpr const char* kDifficulty = "endlessUndead_difficulty";
constexpr const char* kBestDaysSurvived = "endlessUndead_bestDaysSurvived";
constexpr const char* kGold = "endlessUndead_gold";
constexpr const char* kStatueHealthLost = "endlessUndead_statueHealthLost";
constexpr const char* kHasBarricade = "endlessUndead_hasBarricade";
constexpr const char* kUnits = "endlessUndead_units";
constexpr const char* kUnitsSeen = "endlessUndead_unitsSeen";
constexpr const char* kZombiesKilled = "endlessUndead_zombiesKilled";
constexpr const char* kTotalZombiesKilled = "endlessUndead_totalZombiesKilled";

using Achievement = AchievementsData::AchievementType;

// The losses run beside the kinds, one each; logged when they had to be matched.
EndlessUndeadController::Units MatchedLengths(EndlessUndeadController::Units stored, const char* what) {
    // Taken before the match, which resizes the list; the warning would otherwise report the
    // corrected length.
    const std::size_t losses = stored.healthLoss.size();
    if (EndlessUndeadRecords::MatchLengths(stored))
        platform::Log::Warning(std::string("endless undead: ") + what + " " + std::to_string(stored.units.size()) +
                               " survivors with " + std::to_string(losses) +
                               " health losses; a survivor without one is whole, a loss without one is dropped");
    return stored;
}

// Unlocks every achievement whose threshold the value has reached.
void UnlockReached(platform::Engine& engine, int value, std::initializer_list<std::pair<int, Achievement>> steps) {
    // Each step is tested on its own, so a value that jumps past several thresholds unlocks them
    // all: 12 nights pass 10, 5 and 1. Steps already reached pass again on every later call, so
    // Unlock is called repeatedly for the same achievement.
    for (const auto& [threshold, achievement] : steps)
        if (value >= threshold) AchievementsData::Of(engine).Unlock(achievement);
}
}  // namespace

int EndlessUndeadData::CurrentDay(const platform::PreferenceStore& prefs) { return prefs.GetInt(kCurrentDay, 0); }

void EndlessUndeadData::SetCurrentDay(platform::Engine& engine, int day) {
    platform::Preferences(engine).SetInt(kCurrentDay, day);
    // The night counts from 0, so the first achievement comes when night 0 has been left behind
    // and 1 is stored.
    UnlockReached(engine, day,
                  {{20, Achievement::ENDLESS_UNDEAD_20_DAY}, {10, Achievement::ENDLESS_UNDEAD_10_DAY},
                   {5, Achievement::ENDLESS_UNDEAD_5_DAY}, {1, Achievement::ENDLESS_UNDEAD_1_DAY}});
}

CampaignProgress::DIFFICULTY EndlessUndeadData::Difficulty(const platform::PreferenceStore& prefs) {
    using D = CampaignProgress::DIFFICULTY;
    const int stored = prefs.GetInt(kDifficulty, static_cast<int>(D::NORMAL));
    // The range is checked before the cast, so a stored number outside NORMAL to INSANE does not
    // become an enum value that callers would have to handle.
    if (stored >= static_cast<int>(D::NORMAL) && stored <= static_cast<int>(D::INSANE)) return static_cast<D>(stored);
    platform::Log::Error("endless undead: stored difficulty " + std::to_string(stored) + " is none; played as NORMAL");
    return D::NORMAL;
}

void EndlessUndeadData::SetDifficulty(platform::PreferenceStore& prefs, CampaignProgress::DIFFICULTY difficulty) {
    prefs.SetInt(kDifficulty, static_cast<int>(difficulty));
}

int EndlessUndeadData::BestDaysSurvived(const platform::PreferenceStore& prefs) {
    return prefs.GetInt(kBestDaysSurvived, 0);
}

void EndlessUndeadData::SetBestDaysSurvived(platform::PreferenceStore& prefs, int days) {
    prefs.SetInt(kBestDaysSurvived, days);
}

int EndlessUndeadData::Gold(const platform::PreferenceStore& prefs) { return prefs.GetInt(kGold, kDefaultGold); }

void EndlessUndeadData::SetGold(platform::PreferenceStore& prefs, int gold) { prefs.SetInt(kGold, gold); }

float EndlessUndeadData::StatueHealthLost(const platform::PreferenceStore& prefs) {
    return prefs.GetFloat(kStatueHealthLost, kDefaultStatueHealthLost);
}

void EndlessUndeadData::SetStatueHealthLost(platform::PreferenceStore& prefs, float lost) {
    prefs.SetFloat(kStatueHealthLost, lost);
}

int EndlessUndeadData::ZombiesKilled(const platform::PreferenceStore& prefs) { return prefs.GetInt(kZombiesKilled, 0); }

void EndlessUndeadData::SetZombiesKilled(platform::PreferenceStore& prefs, int count) {
    prefs.SetInt(kZombiesKilled, count);
}

int EndlessUndeadData::TotalZombiesKilled(const platform::PreferenceStore& prefs) {
    return prefs.GetInt(kTotalZombiesKilled, 0);
}

void EndlessUndeadData::SetTotalZombiesKilled(platform::Engine& engine, int count) {
    platform::Preferences(engine).SetInt(kTotalZombiesKilled, count);
    UnlockReached(engine, count,
                  {{1000, Achievement::ENDLESS_UNDEAD_KILL_1000}, {100, Achievement::ENDLESS_UNDEAD_KILL_100}});
}

// The run's count and the overall count are stored separately because a new run deletes the first
// and keeps the second. With 7 and 99 stored, one kill gives 8 and 100, and the second setter then
// unlocks the achievement for 100.
void EndlessUndeadData::CountKill(platform::Engine& engine) {
    platform::PreferenceStore& prefs = platform::Preferences(engine);
    SetZombiesKilled(prefs, ZombiesKilled(prefs) + 1);
    SetTotalZombiesKilled(engine, TotalZombiesKilled(prefs) + 1);
}

void EndlessUndeadData::RaiseToCloudValues(platform::Engine& engine, int bestDaysSurvived, int totalZombiesKilled) {
    platform::PreferenceStore& prefs = platform::Preferences(engine);
    bool raised = false;
    // Strictly greater, so equal values write nothing and cause no flush. With 12 stored locally,
    // a cloud value of 9 leaves 12 and a cloud value of 15 replaces it.
    if (bestDaysSurvived > BestDaysSurvived(prefs)) {
        SetBestDaysSurvived(prefs, bestDaysSurvived);
        raised = true;
    }
    if (totalZombiesKilled > TotalZombiesKilled(prefs)) {
        // The total goes through the setter that takes the engine, so kills made elsewhere can
        // unlock the kill achievements here too.
        SetTotalZombiesKilled(engine, totalZombiesKilled);
        raised = true;
    }
    // A merged value must outlast the next start even when no record save follows.
    if (raised) prefs.Save();
}

bool EndlessUndeadData::HasBarricade(const platform::PreferenceStore& prefs) {
    // GetInt is called without a default here, so the key's presence is tested first. Just the
    // value 1 counts as having a barricade.
    return prefs.HasKey(kHasBarricade) && prefs.GetInt(kHasBarricade) == 1;
}

void EndlessUndeadData::SetHasBarricade(platform::PreferenceStore& prefs, bool has) {
    prefs.SetInt(kHasBarricade, has ? 1 : 0);
}

EndlessUndeadController::Units EndlessUndeadData::Units(const platform::PreferenceStore& prefs) {
    // An absent record is the normal state after a new run has started, so it returns no survivors
    // without logging an error.
    if (!prefs.HasKey(kUnits)) return {};
    std::string why;
    // Parsing checks each list by itself and does not compare their lengths; the match afterwards
    // gives callers one loss per survivor, so they can index both lists together.
    if (auto units = EndlessUndeadRecords::ParseUnits(prefs.GetString(kUnits), why))
        return MatchedLengths(std::move(*units), "the stored record holds");
    platform::Log::Error(std::string("endless undead: \"") + kUnits + "\" does not read (" + why + "); no survivors");
    return {};
}

// Works on copies, so the caller's lists keep their lengths. Three units with the single loss 20
// are stored with the losses 20, 0 and 0; one unit with the losses 20 and 5 is stored with 20.
void EndlessUndeadData::SetUnits(platform::PreferenceStore& prefs, const std::vector<UnitType>& units,
                                 const std::vector<float>& healthLoss) {
    const std::string text =
        EndlessUndeadRecords::Write(MatchedLengths({units, healthLoss}, "asked to store"));
    platform::Log::Info("Save units: " + text);
    prefs.SetString(kUnits, text);
}

std::vector<UnitType> EndlessUndeadData::UnitsSeen(platform::PreferenceStore& prefs) {
    // This write is why the getter needs a store it can change. Once the empty list is stored, the
    // read below finds a record that parses and an unused key does not end up logged as an error.
    if (!prefs.HasKey(kUnitsSeen)) SetUnitsSeen(prefs, {});
    std::string why;
    if (auto seen = EndlessUndeadRecords::ParseUnitsSeen(prefs.GetString(kUnitsSeen), why)) return std::move(seen->units);
    platform::Log::Error(std::string("endless undead: \"") + kUnitsSeen + "\" does not read (" + why + "); none seen");
    return {};
}

void EndlessUndeadData::SetUnitsSeen(platform::PreferenceStore& prefs, const std::vector<UnitType>& kinds) {
    // Replaces the whole list, so a caller adding one kind must pass the earlier ones too, as
    // EndlessUndeadController::SeenUnit does.
    prefs.SetString(kUnitsSeen, EndlessUndeadRecords::Write(EndlessUndeadController::UnitsSeen{kinds}));
}

void EndlessUndeadData::HealAllUnits(platform::PreferenceStore& prefs) {
    const EndlessUndeadController::Units stored = Units(prefs);
    // The new losses are sized from the units just read, so the lengths agree and no mismatch is
    // logged.
    SetUnits(prefs, stored.units, std::vector<float>(stored.units.size(), 0.f));
}

}  // namespace quendar

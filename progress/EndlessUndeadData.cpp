#include "progress/EndlessUndeadData.h"

#include "platform/core/Engine.h"
#include "platform/store/PreferenceStore.h"
#include "platform/store/Preferences.h"
#include "progress/AchievementsData.h"

namespace quendar {

int EndlessUndeadData::CurrentDay(const platform::PreferenceStore& prefs) {
    return prefs.GetInt("endlessUndead_currentDay", 0);
}

void EndlessUndeadData::SetCurrentDay(platform::PreferenceStore& prefs, int day) {
    prefs.SetInt("endlessUndead_currentDay", day);
}

int EndlessUndeadData::ZombiesKilled(const platform::PreferenceStore& prefs) {
    return prefs.GetInt("endlessUndead_zombiesKilled", 0);
}

void EndlessUndeadData::SetZombiesKilled(platform::PreferenceStore& prefs, int count) {
    prefs.SetInt("endlessUndead_zombiesKilled", count);
}

int EndlessUndeadData::TotalZombiesKilled(const platform::PreferenceStore& prefs) {
    return prefs.GetInt("endlessUndead_totalZombiesKilled", 0);
}

void EndlessUndeadData::SetTotalZombiesKilled(platform::Engine& engine, int count) {
    platform::Preferences(engine).SetInt("endlessUndead_totalZombiesKilled", count);
    using Achievement = AchievementsData::AchievementType;
    if (count == 100) AchievementsData::Of(engine).Unlock(Achievement::ENDLESS_UNDEAD_KILL_100);
    if (count == 1000) AchievementsData::Of(engine).Unlock(Achievement::ENDLESS_UNDEAD_KILL_1000);
}

void EndlessUndeadData::CountKill(platform::Engine& engine) {
    platform::PreferenceStore& prefs = platform::Preferences(engine);
    SetZombiesKilled(prefs, ZombiesKilled(prefs) + 1);
    SetTotalZombiesKilled(engine, TotalZombiesKilled(prefs) + 1);
}

bool EndlessUndeadData::HasBarricade(const platform::PreferenceStore& prefs) {
    return prefs.HasKey("endlessUndead_hasBarricade") && prefs.GetInt("endlessUndead_hasBarricade") == 1;
}

void EndlessUndeadData::SetHasBarricade(platform::PreferenceStore& prefs, bool has) {
    prefs.SetInt("endlessUndead_hasBarricade", has ? 1 : 0);
}

}  // namespace quendar

#include "progress/EndlessUndeadData.h"

#include "platform/store/PreferenceStore.h"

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

bool EndlessUndeadData::HasBarricade(const platform::PreferenceStore& prefs) {
    return prefs.HasKey("endlessUndead_hasBarricade") && prefs.GetInt("endlessUndead_hasBarricade") == 1;
}

void EndlessUndeadData::SetHasBarricade(platform::PreferenceStore& prefs, bool has) {
    prefs.SetInt("endlessUndead_hasBarricade", has ? 1 : 0);
}

}  // namespace quendar

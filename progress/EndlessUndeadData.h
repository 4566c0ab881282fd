#pragma once
// The Endless Undead run values, each over its own preference key.
namespace platform {
class PreferenceStore;
}

namespace quendar {

class EndlessUndeadData {
public:
    static int CurrentDay(const platform::PreferenceStore& prefs);
    static void SetCurrentDay(platform::PreferenceStore& prefs, int day);
    static int ZombiesKilled(const platform::PreferenceStore& prefs);
    static bool HasBarricade(const platform::PreferenceStore& prefs);
    static void SetHasBarricade(platform::PreferenceStore& prefs, bool has);
};

}  // namespace quendar

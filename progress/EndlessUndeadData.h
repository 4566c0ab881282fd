#pragma once
// The Endless Undead run values, each over its own preference key.
namespace platform {
class Engine;
class PreferenceStore;
}

namespace quendar {

class EndlessUndeadData {
public:
    static int CurrentDay(const platform::PreferenceStore& prefs);
    static void SetCurrentDay(platform::PreferenceStore& prefs, int day);
    // The dead killed in this run, and over all runs.
    static int ZombiesKilled(const platform::PreferenceStore& prefs);
    static void SetZombiesKilled(platform::PreferenceStore& prefs, int count);
    static int TotalZombiesKilled(const platform::PreferenceStore& prefs);
    // Stores the total; reaching 100 and 1000 unlocks their achievements.
    static void SetTotalZombiesKilled(platform::Engine& engine, int count);
    // One more enemy dead unit killed for good: both counts rise by one.
    static void CountKill(platform::Engine& engine);
    static bool HasBarricade(const platform::PreferenceStore& prefs);
    static void SetHasBarricade(platform::PreferenceStore& prefs, bool has);
};

}  // namespace quendar

#pragma once
// The steps the Endless Undead screens share: leaving for a scene through the
// loading screen, and entering the run's next night (the armory first while
// the run's save slot has upgrade points to spend).
#include <string>

namespace platform {
class Component;
class Engine;
}  // namespace platform

namespace quendar {

class EndlessUndeadFlow {
public:
    static constexpr const char* kLevel = "Endless Undead/EndlessUndead";
    static constexpr const char* kSeenIntroKey = "hasSeenEndlessUndeadIntroBefore";
    static constexpr double kMinimumLoadingTime = 0.25;

    // Loads the scene through the loading screen, on a routine of caller.
    static void Load(platform::Component& caller, const std::string& scene, bool showMinerLoading = false);
    // "Armory" when the selected slot has upgrade points, else the night's level and "Game" with the miner.
    static void EnterNight(platform::Component& caller);
    // Whether the preference says the intro has been shown (non-zero).
    static bool HasSeenIntro(platform::Engine& engine);
    // The games service's own screen of the NORMAL nights board over the day, when the player is signed in.
    static void ShowLeaderboard(platform::Engine& engine);
};

}  // namespace quendar

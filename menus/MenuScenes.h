#pragma once
// The steps the menus share on their way out: a scene through the black
// loading cover, and the end of the menu music that outlives scene changes.
#include <string>

namespace platform {
class Component;
class Engine;
}  // namespace platform

namespace quendar {

class MenuScenes {
public:
    static constexpr double kMinimumLoadingTime = 0.25;

    // Loads the scene through the loading screen's black cover, on a routine of caller.
    static void Load(platform::Component& caller, const std::string& scene);
    // Removes the menu music that outlives scene changes; nothing when none plays.
    static void StopMenuMusic(platform::Engine& engine);
};

}  // namespace quendar

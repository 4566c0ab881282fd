#pragma once
// What the runner's script steps wait for before they can apply: each returns
// why the step must wait (empty once it can run), and that reason is the
// warning when a run ends with the step still waiting.
#include <string>

namespace platform {
class Engine;
}

namespace quendar {

class RunnerWaits {
public:
    // The battle is built: a controller with its level and both teams.
    static std::string ForBattle(platform::Engine& engine);
    // The battle is built and its start-of-game scroll shows.
    static std::string ForStartScroll(platform::Engine& engine);
    // The battle is built and its win or defeat screen shows.
    static std::string ForResultScreen(platform::Engine& engine);
};

}  // namespace quendar

#pragma once
// Puts the game on the engine: its component types, its scenes and the
// battle runner's commands.
#include <string>

namespace platform {
class Engine;
}

namespace quendar {

class GameSetup {
public:
    // Registers every engine and game component under its template name (once per program).
    static void RegisterComponents();
    static void RegisterScenes(platform::Engine& engine);
    // Registers the battle runner's script commands (once per program).
    static void RegisterRunnerCommands();
    // The scene the program opens on.
    static std::string FirstScene();
};

}  // namespace quendar

#pragma once
// Puts the game on the engine: its component types and its scenes.
#include <string>

namespace platform {
class Engine;
}

namespace quendar {

class GameSetup {
public:
    // Registers every engine and game component under its template name (once per program).
    static void RegisterComponents();
    // Registers the engine's scenes, its battle's level maker and its units' Ai makers.
    static void RegisterScenes(platform::Engine& engine);
    // The scene the program opens on.
    static std::string FirstScene();
};

}  // namespace quendar

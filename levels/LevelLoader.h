#pragma once
// Hands the battle its level and tournament rival before the scene "Game" loads.
#include <string>

namespace platform {
class Engine;
}

namespace quendar {

class LevelLoader {
public:
    // Stores the template of levelToLoad (a level name: "Level2", "Tests/TestLevel")
    // and the rival's template path (empty for none) for the next battle. A level
    // without a template is logged by name; the battle then builds the test level.
    static void SetLevelToLoad(platform::Engine& engine, const std::string& levelToLoad,
                               const std::string& personality = {});
    // "Levels/" + name ("Level3" becomes "Level3VuzedivoTutorial" when the remote
    // configuration asks for it); empty when there is no such template.
    static std::string LoadLevelPrefab(platform::Engine& engine, const std::string& levelToLoad);
    static std::string LoadDefaultLevelPrefab() { return "Levels/Tests/TestLevel"; }
};

}  // namespace quendar

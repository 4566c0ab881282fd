/*
 * Turns a level name into a template path and leaves it, with the rival's path, in the engine's
 * BattleRegistry, where the next battle picks both up.
 */
#include "levels/LevelLoader.h"

#include "battle/BattleRegistry.h"

#include "battle/GameController.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "services/RemoteConfig.h"

namespace quendar {

void LevelLoader::SetLevelToLoad(platform::Engine& engine, const std::string& levelToLoad,
                                 const std::string& personality) {
    BattleRegistry::Of(engine).levelPrefabToLoad = LoadLevelPrefab(engine, levelToLoad);
    if (BattleRegistry::Of(engine).levelPrefabToLoad.empty())
        platform::Log::Error("LevelLoader: no level template \"Levels/" + levelToLoad + "\"; the test level stands in");
    BattleRegistry::Of(engine).personalityToLoad = personality;
}

std::string LevelLoader::LoadLevelPrefab(platform::Engine& engine, const std::string& levelToLoad) {
    std::string name = levelToLoad;
    // The swap comes before the existence check, so with the flag set a missing
    // Level3VuzedivoTutorial gives an empty path and not plain Level3.
    if (name == "Level3" && RemoteConfig::Instance(engine) && RemoteConfig::Instance(engine)->hasVuzedivoTutorial)
        name = "Level3VuzedivoTutorial";
    const std::string path = "Levels/" + name;
    return engine.templates().Exists(path) ? path : std::string();
}

}  // namespace quendar

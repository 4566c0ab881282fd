#pragma once
// Remote tuning values with their built-in defaults. Instance is nullptr
// until a remote configuration has been registered with the engine.
#include <string>

namespace platform {
class Engine;
}

namespace quendar {

class RemoteConfig {
public:
    // The engine's remote configuration; nullptr when none has arrived.
    static RemoteConfig* Instance(platform::Engine& engine);
    // Makes config (owned by the caller, outliving the engine's use of it) the engine's; nullptr withdraws it.
    static void Register(platform::Engine& engine, RemoteConfig* config);

    bool hasVuzedivoTutorial = false;
    std::string level3AiStrategy = "Standard";
    int gemsForWinningBattle = 40;
};

}  // namespace quendar

#pragma once
// Remote tuning values with their built-in defaults. Instance is nullptr
// until a remote configuration object exists.
#include <string>

namespace quendar {

class RemoteConfig {
public:
    static RemoteConfig* Instance;

    bool hasVuzedivoTutorial = false;
    std::string level3AiStrategy = "Standard";
    int gemsForWinningBattle = 40;
};

}  // namespace quendar

#pragma once
// The runner of the test lab's game-loop scenarios: a component of the first
// scene. When it wakes it listens to the harness link (TestLabStandIn), makes
// the link once per run and keeps one runner per engine. The harness announces
// the scenario the game was launched with; the runner then makes that
// scenario's object from its list of scenario templates and keeps its own
// object across scene changes from then on.
#include <string>
#include <vector>

#include "platform/core/Component.h"

namespace platform {
class Engine;
}

namespace quendar {

class GameLoopTests : public platform::Component {
public:
    void VisitSettings(platform::SettingsVisitor& settings) override;
    void Awake() override;
    void OnDestroy() override;

    // True while a scenario runs: the harness says so, or a scenario object exists; false without a link.
    static bool IsTesting(platform::Engine& engine);
    // The engine's registered runner; nullptr when none.
    static GameLoopTests* Instance(platform::Engine& engine);

    // The harness announced scenarioNumber: 0 runs none ("No test"); 1 to the list's size makes that
    // entry's scenario; any other number starts nothing and tells the harness it failed.
    void StartTest(int scenarioNumber);

    // Settings: the scenario templates; scenario n is entry n - 1.
    std::vector<std::string> gameLoopTests;

private:
    int subscription_ = 0;
};

}  // namespace quendar

/*
 * Starts the test scenario that the harness asks for and keeps a single runner registered per
 * engine. Awake subscribes, connects if needed and then registers itself or gives way to the
 * runner already there; the announcement leads to StartTest, which makes the scenario or reports
 * that there is none.
 */
#include "menus/GameLoopTests.h"

#include "platform/core/Engine.h"
#include "platform/core/EngineSlot.h"
#include "platform/core/GameObject.h"
#include "platform/core/Object.h"
#include "services/TestLabStandIn.h"

namespace quendar {
namespace {

platform::Weak<GameLoopTests>& Registered(platform::Engine& engine) {
    return platform::SlotValue<platform::Weak<GameLoopTests>, GameLoopTests>(engine);
}

}  // namespace

void GameLoopTests::VisitSettings(platform::SettingsVisitor& s) { s("gameLoopTests", gameLoopTests); }

void GameLoopTests::Awake() {
    TestLabStandIn& harness = TestLabStandIn::Of(engine());
    subscription_ = harness.scenarioAnnounced.Subscribe([this](int scenario) { StartTest(scenario); });
    // The first link announces the launch scenario at once, to the handler above.
    if (!harness.IsConnected()) harness.Connect();
    // A second runner has already subscribed by now; destroying its object leads to OnDestroy,
    // which takes the subscription back.
    if (Instance(engine())) {
        engine().Destroy(&gameObject());
        return;
    }
    Registered(engine()) = platform::Weak<GameLoopTests>(this);
}

void GameLoopTests::OnDestroy() {
    TestLabStandIn::Of(engine()).scenarioAnnounced.Unsubscribe(subscription_);
    // The check keeps a surplus runner from clearing the entry of the registered one.
    if (Instance(engine()) == this) Registered(engine()) = {};
}

bool GameLoopTests::IsTesting(platform::Engine& engine) { return TestLabStandIn::Of(engine).IsTesting(); }

GameLoopTests* GameLoopTests::Instance(platform::Engine& engine) { return Registered(engine).Get(); }

void GameLoopTests::StartTest(int scenarioNumber) {
    TestLabStandIn& harness = TestLabStandIn::Of(engine());
    if (scenarioNumber == 0) {
        harness.LogResult("No test");
        return;
    }
    harness.LogResult("Launch Test: " + std::to_string(scenarioNumber));
    const int count = static_cast<int>(gameLoopTests.size());
    // Scenario numbers start at 1 and the list at 0: with 3 templates, 3 makes entry 2, while 4
    // and negative numbers are refused.
    if (scenarioNumber >= 1 && scenarioNumber <= count) {
        harness.LogResult("Instantiate test: " + std::to_string(scenarioNumber - 1));
        engine().Instantiate(gameLoopTests[static_cast<std::size_t>(scenarioNumber) - 1]);
    } else {
        // Nothing would ever finish it: the harness would wait for the whole of its time limit.
        harness.Complete("no such scenario (there are " + std::to_string(count) + ")");
    }
    engine().DontDestroyOnLoad(&gameObject());
}

}  // namespace quendar

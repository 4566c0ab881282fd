/*
 * Passes a scenario's life, log lines and result on to the harness link, with CloseTest and Fail
 * both ending in Finish.
 */
#include "menus/GameLoopTest.h"

#include "services/TestLabStandIn.h"

namespace quendar {

void GameLoopTest::Awake() { TestLabStandIn::Of(engine()).ScenarioObjectMade(); }

void GameLoopTest::OnDestroy() { TestLabStandIn::Of(engine()).ScenarioObjectGone(); }

void GameLoopTest::Log(const std::string& text) { TestLabStandIn::Of(engine()).LogResult(text); }

void GameLoopTest::CloseTest() { Finish({}); }

void GameLoopTest::Fail(const std::string& why) {
    // Only the first failure is reported; the flag is set before anything is logged or sent.
    if (failed_) return;
    failed_ = true;
    Log(kFailurePrefix + why);
    Finish(why);
}

void GameLoopTest::Finish(const std::string& failure) {
    Log("Close Test");
    TestLabStandIn::Of(engine()).Complete(failure);
}

}  // namespace quendar

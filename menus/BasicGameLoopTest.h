#pragma once
// The game-loop scenario: at ten times normal speed it plays a new campaign on
// Normal from the main menu through its twelve levels, through the armory and
// the campaign map between them, then a list of missions (BasicMissionsTest).
// It wins every battle by flooding the field with always-attacking units of
// its own. Its object outlives scene changes; it tells the harness when it is
// done, or fails at once with one line on a lost battle, a win that leads to
// no armory, or a step that does not come within stepTimeLimit.
#include <memory>
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Engine.h"
#include "platform/core/Routine.h"
#include "menus/GameLoopTest.h"

namespace quendar {

class BasicMissionsTest;

class BasicGameLoopTest : public GameLoopTest {
public:
    // The friendly side's head count under which the flood adds a unit.
    static constexpr int kFloodUnits = 30;
    // The game's time scale while the scenario runs.
    static constexpr double kScenarioTimeScale = 10;
    // The twelve levels of the campaign: eleven passed, then the last.
    static constexpr int kCampaignLevels = 12;

    BasicGameLoopTest();
    ~BasicGameLoopTest() override;

    void VisitSettings(platform::SettingsVisitor& settings) override;
    void Awake() override;
    void Start() override;
    // Forces the time scale and lets the armory lead straight to the map.
    void FixedUpdate() override;

    // While the predicate holds: the action, then 0.1 s on the game clock.
    template <class Action, class Predicate>
    platform::Routine DoWhile(Action action, Predicate predicate) {
        while (predicate()) {
            action();
            co_await platform::WaitForSeconds{0.1};
        }
    }
    // Until an object of type T exists in the scene, then delayAfter seconds of real time.
    template <class T>
    platform::Routine WaitUntilBehaviourExists(double delayAfter, const char* what) {
        return WaitUntilExists([this] { return engine().FindObjectOfType<T>() != nullptr; }, what, delayAfter);
    }
    // Until exists holds, then delayAfter seconds of real time; fails after stepTimeLimit seconds.
    // The routines here take only plain values and lambdas of pointers: our compiler may destroy a
    // temporary of a co_await's operand twice, harmless only for what owns no memory.
    template <class Exists>
    platform::Routine WaitUntilExists(Exists exists, const char* what, double delayAfter) {
        const double deadline = engine().clock().UnscaledTime() + stepTimeLimit;
        while (!exists()) {
            if (engine().clock().UnscaledTime() > deadline) {
                FailAfterTimeLimit(what);
                co_await Halted();
            }
            co_await platform::WaitForNextFrame{};
        }
        co_await platform::WaitForSecondsRealtime{delayAfter};
    }
    // Until the active scene is "Game".
    platform::Routine WaitUntilOnGameScene();
    // Until the victory screen shows or the battle's controller is gone, then delayAfter seconds of real time.
    platform::Routine WaitUntilLevelFinished(double delayAfter);
    // One push to win the battle: a unit more for the friendly side, and the camera on its front.
    void DoStuffToWinLevel();
    // Plays the battle of the "Game" scene to a win and leaves it; fails on a defeat.
    // Waits the seconds of real time, pushing the battle on meanwhile once it has begun: at ten
    // times speed the armies meet within the wait (a battle with no statues is lost in it).
    platform::Routine WaitPushingOnceStarted(double seconds);
    platform::Routine WaitUntilWinLevel();
    // From the armory on to the map (campaign) or the battle (missions); fails when the way leads to
    // sceneWithoutArmory instead: a win or mission without points to spend.
    platform::Routine MoveThroughArmoryAndShop(const char* sceneWithoutArmory);
    // The campaign part: a new Normal campaign in the scenario's own slot, all twelve levels won.
    platform::Routine TestCampaign();

    // Names the battle being played ("level 3", "mission 2") in the lines that follow.
    void SetBattle(std::string name) { battle_ = std::move(name); }
    // Suspends a routine for good: where one goes after the scenario failed.
    static platform::WaitUntil Halted();

    // Settings.
    double _timeScale = 1;
    bool testCampaign = true;
    bool testMissions = true;
    // Real seconds one step (a screen coming, a battle being won) may take before the scenario fails.
    double stepTimeLimit = 600;

private:
    platform::Routine Run();
    void FailAfterTimeLimit(const char* what);

    std::string battle_;

    std::unique_ptr<BasicMissionsTest> _basicMissionsTest;
};

}  // namespace quendar

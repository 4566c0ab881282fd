/*
 * Walks the game from screen to screen by coroutine. Start launches Run, which awaits the campaign
 * part, then the missions part, and closes the test. The steps share WaitUntilExists, which polls
 * for a screen under stepTimeLimit; WaitUntilWinLevel does the fighting through DoStuffToWinLevel.
 * A step that goes wrong calls Fail and then awaits Halted, so nothing after it runs. SetBattle
 * has to come before WaitUntilWinLevel and MoveThroughArmoryAndShop, whose failure lines begin
 * with battle_.
 */
#include "menus/BasicGameLoopTest.h"

#include "battle/GameCamera.h"
#include "battle/GameController.h"
#include "battle/LoadingScreen.h"
#include "battle/Team.h"
#include "battle/WinMenu.h"
#include "hud/StartOfGameScroll.h"
#include "levels/AmbushLevel.h"
#include "levels/Tutorial.h"
#include "menus/ArmoryMenu.h"
#include "menus/BasicMissionsTest.h"
#include "menus/CampaignMenu.h"
#include "menus/MainMenu.h"
#include "menus/MapTrail.h"
#include "menus/PlayMenu.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "progress/CampaignData.h"
#include "services/RemoteConfig.h"

namespace quendar {

using platform::Routine;
using platform::WaitForSecondsRealtime;

namespace {

// The intro plays this long before the first battle is waited for.
constexpr double kIntroSeconds = 10;
constexpr double kLoadingTime = 0.25;

std::string LevelName(int n) { return "level " + std::to_string(n); }

}  // namespace

// The missions part gets a reference to an object still under construction, which holds because
// its constructor only stores it.
BasicGameLoopTest::BasicGameLoopTest() : _basicMissionsTest(std::make_unique<BasicMissionsTest>(*this)) {}

// Defined here because the header only declares BasicMissionsTest, and unique_ptr needs the
// complete type to delete it.
BasicGameLoopTest::~BasicGameLoopTest() = default;

void BasicGameLoopTest::VisitSettings(platform::SettingsVisitor& s) {
    s("_timeScale", _timeScale);
    s("testCampaign", testCampaign);
    s("testMissions", testMissions);
    s("stepTimeLimit", stepTimeLimit);
}

void BasicGameLoopTest::Awake() {
    GameLoopTest::Awake();
    engine().DontDestroyOnLoad(&gameObject());
}

void BasicGameLoopTest::Start() { StartCoroutine(Run()); }

// Written again on every fixed step, so a time scale or shop flag set by a scene or a fresh config
// lasts only until the next step.
void BasicGameLoopTest::FixedUpdate() {
    engine().clock().SetTimeScale(_timeScale);
    if (RemoteConfig* config = RemoteConfig::Instance(engine())) config->isForcingUsersThroughShopInCampaign = false;
}

// The predicate never turns true. As the routines await one another, a halt deep inside also holds
// Run, which then never reaches CloseTest.
platform::WaitUntil BasicGameLoopTest::Halted() { return {[] { return false; }}; }

Routine BasicGameLoopTest::Run() {
    // Replaces the value from the settings; FixedUpdate is what hands it to the clock.
    _timeScale = kScenarioTimeScale;
    co_await WaitForSecondsRealtime{2};
    if (RemoteConfig* config = RemoteConfig::Instance(engine())) config->isForcingUsersThroughShopInCampaign = false;
    if (testCampaign) co_await TestCampaign();
    if (testMissions) co_await _basicMissionsTest->TestMissions();
    Log("Done all tests");
    CloseTest();
}

// The limit is cut to whole seconds: "armory" with 600 gives "no armory within 600 s".
void BasicGameLoopTest::FailAfterTimeLimit(const char* what) {
    Fail(std::string("no ") + what + " within " + std::to_string(static_cast<int>(stepTimeLimit)) + " s");
}

Routine BasicGameLoopTest::WaitUntilOnGameScene() {
    co_await WaitUntilExists([this] { return engine().ActiveSceneName() == "Game"; }, "battle scene", 0);
}

// A missing controller counts as finished too, since the battle may be left without the victory
// screen being seen.
Routine BasicGameLoopTest::WaitUntilLevelFinished(double delayAfter) {
    co_await WaitUntilExists(
        [this] { return engine().FindObjectOfType<WinMenu>() || !GameController::Instance(engine()); },
        "victory screen", delayAfter);
}

// Meant to be called over and over: a call adds at most one unit, and does nothing while there is
// no controller or friendly team.
void BasicGameLoopTest::DoStuffToWinLevel() {
    GameController* controller = GameController::Instance(engine());
    Team* team = controller ? controller->FriendlyTeam() : nullptr;
    if (!team) return;
    const std::vector<UnitType>* kinds = team->teamVariables ? &team->teamVariables->unitTypes : nullptr;
    if (static_cast<int>(team->units.size()) < kFloodUnits && kinds && !kinds->empty()) {
        SpawnGroup attackers;
        attackers.doesAlwaysAttack = true;
        // Range leaves out its upper bound, so four kinds give a pick from 0 to 3, always a valid
        // index.
        const int pick = engine().random().Range(0, static_cast<int>(kinds->size()));
        team->BuildUnit((*kinds)[static_cast<std::size_t>(pick)], false, &attackers, nullptr);
    }
    if (team->mostForwardUnit && controller->gameCamera)
        controller->gameCamera->SetCameraPosition(team->mostForwardUnit->Position().x, 0.2f);
}

// Both the end and the pause between pushes run on real time: two seconds at scale 10 are about
// twenty of game time, with a push about every game second. The controller is looked up each round
// because the battle may begin or go away meanwhile.
Routine BasicGameLoopTest::WaitPushingOnceStarted(double seconds) {
    const double until = engine().clock().UnscaledTime() + seconds;
    while (engine().clock().UnscaledTime() < until) {
        GameController* controller = GameController::Instance(engine());
        if (controller && controller->HasStarted() && !controller->WinningTeam()) DoStuffToWinLevel();
        co_await WaitForSecondsRealtime{0.1};
    }
}

Routine BasicGameLoopTest::WaitUntilWinLevel() {
    Log("Wait until on the game scene");
    co_await WaitUntilOnGameScene();
    Log("Waiting until wins a level");
    co_await WaitPushingOnceStarted(2);
    // The scroll, the tutorial and the ambush introduction are dismissed before the main push; a
    // level without one of them skips that step.
    if (auto* scroll = engine().FindObjectOfType<StartOfGameScroll>()) {
        scroll->Close();
        co_await WaitForSecondsRealtime{1};
    }
    if (auto* tutorial = engine().FindObjectOfType<Tutorial>()) tutorial->SkipTutorial();
    if (auto* ambush = engine().FindObjectOfType<AmbushLevel>()) ambush->SkipTutorial();
    // Taken only now, so the limit covers the fight and not the waits before it.
    const double deadline = engine().clock().UnscaledTime() + stepTimeLimit;
    // Ends on a winner, on the battle's end, on a vanished controller or at the deadline. The
    // checks below tell these apart, so their order matters: the controller is tested before it is
    // asked for a winner.
    co_await DoWhile([this] { DoStuffToWinLevel(); },
                     [this, deadline] {
                         GameController* controller = GameController::Instance(engine());
                         return controller && !controller->WinningTeam() && !controller->HasEnded() &&
                                engine().clock().UnscaledTime() <= deadline;
                     });
    GameController* controller = GameController::Instance(engine());
    if (!controller) {
        Fail(battle_ + ": the battle ended undecided");
        co_await Halted();
    }
    // A null winner differs from the friendly team as well, so running out of time lands here
    // along with a defeat; the message is chosen by whether there is a winner.
    if (controller->WinningTeam() != controller->FriendlyTeam()) {
        Fail(controller->WinningTeam() ? battle_ + " lost"
                                       : battle_ + " not won within " +
                                             std::to_string(static_cast<int>(stepTimeLimit)) + " s");
        co_await Halted();
    }
    Log("Wait until move to next scene or dismiss winMenu");
    co_await WaitUntilLevelFinished(1);
    // Looked up afresh after the wait: when the controller is already gone, the battle has been
    // left and there is nothing to quit.
    if (GameController* still = GameController::Instance(engine())) still->Quit();
    Log("Won a level");
}

// Reaching sceneWithoutArmory also ends the wait, so a missing armory is reported at once rather
// than after the whole stepTimeLimit.
Routine BasicGameLoopTest::MoveThroughArmoryAndShop(const char* sceneWithoutArmory) {
    co_await WaitUntilExists(
        [this, sceneWithoutArmory] {
            return engine().FindObjectOfType<ArmoryMenu>() || engine().ActiveSceneName() == sceneWithoutArmory;
        },
        "armory", 1);
    ArmoryMenu* armory = engine().FindObjectOfType<ArmoryMenu>();
    if (!armory) {
        Fail(battle_ + ": no upgrade points to spend, so no armory on the way to " + sceneWithoutArmory);
        co_await Halted();
    }
    armory->MapButton();
}

Routine BasicGameLoopTest::TestCampaign() {
    co_await WaitUntilBehaviourExists<MainMenu>(1, "main menu");
    if (auto* found = engine().FindObjectOfType<MainMenu>()) found->PlayMenuButton();
    co_await WaitUntilBehaviourExists<PlayMenu>(1, "game-mode panel");
    if (auto* found = engine().FindObjectOfType<PlayMenu>()) found->PlayButton();
    co_await WaitUntilBehaviourExists<CampaignMenu>(1, "campaign menu");
    CampaignData& campaign = CampaignData::Of(engine());
    // Emptied, then selected, so the run starts from no earlier progress. This must follow the
    // wait for the campaign menu, whose Start may itself select slot 0, and come before the new
    // campaign is loaded and saved.
    campaign.DeleteSaveSlot(CampaignData::GAME_LOOP_SAVE_SLOT);
    campaign.SetSaveSlot(CampaignData::GAME_LOOP_SAVE_SLOT);
    if (auto* found = engine().FindObjectOfType<CampaignMenu>())
        found->StartNewCampaignWithDifficulty(CampaignData::DIFFICULTY::NORMAL);
    co_await WaitForSecondsRealtime{kIntroSeconds};
    // Plays levels 1 to 11, each followed by the armory and the map. Level 12 stands after the
    // loop because the campaign ends there and no map follows.
    for (int i = 0; i < kCampaignLevels - 1; ++i) {
        platform::Log::Info("Waiting on level " + std::to_string(i + 1));
        SetBattle(LevelName(i + 1));
        co_await WaitUntilWinLevel();
        Log("Passed level " + std::to_string(i + 1));
        co_await MoveThroughArmoryAndShop("Map");
        co_await WaitUntilBehaviourExists<MapTrail>(1, "campaign map");
        if (auto* found = engine().FindObjectOfType<MapTrail>()) found->PlayButton();
    }
    Log("Waiting on last level");
    SetBattle(LevelName(kCampaignLevels));
    co_await WaitUntilWinLevel();
    Log("Finished campaign");
    // The end of the campaign leaves the battle through the loader, which drops a request while it runs.
    co_await WaitUntilExists(
        [this] {
            LoadingScreen* loader = LoadingScreen::Instance(engine());
            return !loader || !loader->gameObject().activeInHierarchy();
        },
        "loader switched off", 0);
    // Started rather than awaited: the missions part begins by waiting for the main menu that this
    // load brings.
    StartCoroutine(LoadingScreen::LoadScene(engine(), "MainMenu", false, kLoadingTime));
}

}  // namespace quendar

/*
 * Plays whole battles through the GameController and checks how they start, pause, end and lead to
 * the next scene. StartBattle picks the save slot and game type; the tests then call StartGame,
 * Win or Lose and run about three seconds of frames, because a result is acted on after a delay.
 * What happened is read from the time scale, the scene asked of the loading screen, the Hud and
 * the saved records. Those records outlast a single battle, so tests reset them or compare with a
 * value taken before.
 */
#include <gtest/gtest.h>

#include "battle/BattleRegistry.h"
#include "battle/GameBackgroundMusic.h"
#include "battle/InGameShop.h"
#include "battle/InGameTips.h"
#include "battle/LoadingScreen.h"
#include "battle/Team.h"
#include "hud/Hud.h"
#include "hud/StartOfGameScroll.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Input.h"
#include "platform/core/Log.h"
#include "platform/store/PreferenceStore.h"
#include "platform/store/Preferences.h"
#include "progress/EndlessUndeadController.h"
#include "progress/EndlessUndeadData.h"
#include "services/RemoteConfig.h"
#include "tests/battle/BattleFixture.h"

namespace quendar::testing {
namespace {

using GAME_TYPE = Level::GAME_TYPE;

TEST(GameControllerFormatTime, WritesMinutesAndSeconds) {
    // Minutes are not carried into hours, so 6000 seconds gives 100:00 and the text grows by a
    // digit.
    const std::pair<int, const char*> cases[] = {
        {0, "00:00"}, {65, "01:05"}, {599, "09:59"}, {600, "10:00"}, {3599, "59:59"}, {6000, "100:00"},
    };
    for (const auto& [seconds, text] : cases) EXPECT_EQ(GameController::FormatTime(seconds), text) << seconds;
}

class GameControllerTest : public BattleFixture {
protected:
    // The slot is chosen before Reset, so the reset clears the progress this battle will use. The
    // game type is written after the scene has loaded but before its first frame runs. Reset also
    // means that a test has to set its own campaign values after this call.
    GameTypeLevel* StartBattle(GAME_TYPE type, int slot) {
        CampaignData::Of(*engine).SetSaveSlot(slot);
        CampaignData::Of(*engine).Reset();
        GameTypeLevel* level = LoadSceneWithLevel<GameTypeLevel>();
        level->gameType = type;
        RunFrames(1);
        return level;
    }
    // Key down and key up are both injected ahead of one frame, so that frame sees a complete
    // press.
    void PressBack() {
        engine->input().BeginFrame();
        engine->input().InjectKeyDown(platform::Key::Escape);
        engine->input().InjectKeyUp(platform::Key::Escape);
        engine->RunFrame(kFrame);
    }
    // Empty both when there is no loading screen and when no scene has been asked for.
    std::string RequestedScene() { return LoadingScreen::Instance(*engine) ? LoadingScreen::Instance(*engine)->RequestedScene() : ""; }
};

TEST_F(GameControllerTest, BuildsBothTeamsFacingEachOtherAndLinksThem) {
    LoadBattle();
    ASSERT_NE(GameController::Instance(*engine), nullptr);
    Team* friendly = controller().FriendlyTeam();
    Team* enemy = controller().EnemyTeam();
    ASSERT_TRUE(friendly && enemy);
    EXPECT_EQ(friendly->direction, 1);
    EXPECT_EQ(enemy->direction, -1);
    // Each team points to the other; a link missing on one side would leave that side without an
    // opponent.
    EXPECT_EQ(friendly->enemyTeam, enemy);
    EXPECT_EQ(enemy->enemyTeam, friendly);
    EXPECT_EQ(friendly->Gold(), 500);
    EXPECT_EQ(enemy->stance, Team::Stance::ATTACK);
    EXPECT_EQ(Level::Instance(*engine)->gameObject().name(), "TestLevel");
}

TEST_F(GameControllerTest, AnUnknownLevelIsLoggedAndTheTestLevelStandsIn) {
    // The capture has to exist before the load, since the message about the unknown level is
    // written while loading.
    platform::LogCapture log;
    LoadBattle("NoSuchLevel");
    EXPECT_TRUE(log.Contains("NoSuchLevel"));
    ASSERT_NE(Level::Instance(*engine), nullptr);
    EXPECT_EQ(Level::Instance(*engine)->gameObject().name(), "TestLevel");
}

TEST_F(GameControllerTest, CampaignBattlesWaitForTheScroll) {
    StartBattle(GAME_TYPE::CAMPAIGN, 0);
    // Frames go by but the battle does not start by itself: the time scale stays at 0 until the
    // scroll is closed.
    RunSeconds(2);
    EXPECT_FALSE(controller().HasStarted());
    EXPECT_EQ(engine->clock().TimeScale(), 0);
    StartOfGameScroll* scroll = Hud::Instance(*engine)->startOfGameScroll.Get();
    ASSERT_TRUE(scroll && scroll->gameObject().activeInHierarchy());
    EXPECT_EQ(scroll->title, "Test Level");
    EXPECT_EQ(scroll->objective, "Destroy the enemy statue");
    scroll->Close();
    EXPECT_TRUE(controller().HasStarted());
    EXPECT_EQ(engine->clock().TimeScale(), 1);
}

TEST_F(GameControllerTest, TournamentAndMissionBattlesStartByThemselvesAtTimeScaleZero) {
    // Both slots start without a scroll. The timer has to use the unscaled clock, because game
    // time stands still at scale 0 and would never reach it.
    for (int slot : {CampaignData::TOURNAMENT_SAVE_SLOT, CampaignData::SAGA_SAVE_SLOT}) {
        CampaignData::Of(*engine).SetSaveSlot(slot);
        CampaignData::Of(*engine).Reset();
        LoadBattle();
        EXPECT_EQ(engine->clock().TimeScale(), 0) << slot;
        EXPECT_FALSE(Hud::Instance(*engine)->startOfGameScroll->gameObject().activeInHierarchy()) << slot;
        // 0.01 s after the controller started, on the unscaled clock.
        RunFrames(1);
        EXPECT_TRUE(controller().HasStarted()) << slot;
        EXPECT_EQ(engine->clock().TimeScale(), 1) << slot;
    }
}

TEST_F(GameControllerTest, MissionBattlesShowTheirObjective) {
    CampaignData::Of(*engine).SetSaveSlot(CampaignData::SAGA_SAVE_SLOT);
    CampaignData::Of(*engine).Reset();
    LoadBattle();
    EXPECT_TRUE(Hud::Instance(*engine)->levelObjectivePanel->activeSelf());
}

TEST_F(GameControllerTest, TheFirstResultOfABattleStands) {
    StartBattle(GAME_TYPE::CAMPAIGN, 0);
    controller().StartGame();
    controller().Win();
    // The second result comes at once, with no frame between, and must not replace the first.
    controller().Lose();
    EXPECT_EQ(controller().WinningTeam(), controller().FriendlyTeam());
    EXPECT_TRUE(controller().HasEnded());
}

// One row of the table below: the state of the profile before the result, who wins, and the scene
// expected next.
struct QuitCase {
    const char* name;
    GAME_TYPE type;
    int slot;
    bool friendlyWins;
    int upgradePoints;
    bool campaignFinished;
    int gems;
    int day;
    const char* scene;
};

TEST_F(GameControllerTest, NextSceneAfterAWinAndALossByGameType) {
    // Upgrade points send a won campaign battle to the armory, unless the campaign is finished.
    // After a won night the shop needs more than 100 gems and a fitting day: 101 gems on day 2 or
    // 6 lead there, while 100 gems, or day 3, lead to the armory. A lost night ends the run
    // whatever the gems.
    const QuitCase cases[] = {
        {"campaign win with points", GAME_TYPE::CAMPAIGN, 0, true, 2, false, 0, 0, "Armory"},
        {"campaign win without points", GAME_TYPE::CAMPAIGN, 0, true, 0, false, 0, 0, "Map"},
        {"finished campaign win", GAME_TYPE::CAMPAIGN, 0, true, 2, true, 0, 0, "Map"},
        {"campaign loss", GAME_TYPE::CAMPAIGN, 0, false, 2, false, 0, 0, "Map"},
        {"mission win", GAME_TYPE::SAGA, CampaignData::SAGA_SAVE_SLOT, true, 0, false, 0, 0, "SagaMenu"},
        {"mission loss", GAME_TYPE::SAGA, CampaignData::SAGA_SAVE_SLOT, false, 0, false, 0, 0, "SagaMenu"},
        {"tournament win", GAME_TYPE::TOURNAMENT, CampaignData::TOURNAMENT_SAVE_SLOT, true, 0, false, 0, 0, "Tournament"},
        {"tournament loss", GAME_TYPE::TOURNAMENT, CampaignData::TOURNAMENT_SAVE_SLOT, false, 0, false, 0, 0, "Tournament"},
        {"night lost", GAME_TYPE::ENDLESS_UNDEAD, CampaignData::ENDLESS_UNDEAD_SAVE_SLOT, false, 0, false, 500, 2,
         "EndOfUndead"},
        {"night won, 101 gems, day 2", GAME_TYPE::ENDLESS_UNDEAD, CampaignData::ENDLESS_UNDEAD_SAVE_SLOT, true, 0, false,
         101, 2, "Shop"},
        {"night won, 101 gems, day 6", GAME_TYPE::ENDLESS_UNDEAD, CampaignData::ENDLESS_UNDEAD_SAVE_SLOT, true, 0, false,
         101, 6, "Shop"},
        {"night won, 100 gems, day 2", GAME_TYPE::ENDLESS_UNDEAD, CampaignData::ENDLESS_UNDEAD_SAVE_SLOT, true, 0, false,
         100, 2, "Armory"},
        {"night won, 101 gems, day 3", GAME_TYPE::ENDLESS_UNDEAD, CampaignData::ENDLESS_UNDEAD_SAVE_SLOT, true, 0, false,
         101, 3, "Armory"},
    };
    for (const QuitCase& c : cases) {
        SCOPED_TRACE(c.name);
        StartBattle(c.type, c.slot);
        // Set after StartBattle, whose Reset would wipe them.
        CampaignData::Of(*engine).upgradePoints = c.upgradePoints;
        CampaignData::Of(*engine).isCampaignFinished = c.campaignFinished;
        CampaignData::Of(*engine).Save();  // the units' upgrade queries reload the slot
        GemController& gems = GemController::Of(*engine);
        // Spending the whole balance first makes the gift the exact total, which matters for the
        // rows with 100 and 101 gems.
        gems.SpendGems(gems.Gems());
        gems.GiveGems(c.gems, false, "Gems", nullptr);
        EndlessUndeadData::SetCurrentDay(*engine, c.day);
        // Set for every row, so the check below also shows that only a lost tournament clears it.
        TournamentData::Of(*engine).hasStarted = true;
        // The counter carries on from row to row, so each row looks at the difference.
        const int runsBefore = EndlessUndeadController::Of(*engine).runsFinished;
        BattleRegistry::Of(*engine).isReadyButtonRedirectingToArmoryForEndlessUndead = false;
        controller().StartGame();
        if (c.friendlyWins)
            controller().Win();
        else
            controller().Lose();
        // No frame runs between the result and this call, so the changes checked below come from
        // one of the two and not from a timer. Keep these checks after it.
        EXPECT_EQ(controller().NextSceneOnQuit(), c.scene);
        EXPECT_EQ(TournamentData::Of(*engine).hasStarted, !(c.type == GAME_TYPE::TOURNAMENT && !c.friendlyWins));
        EXPECT_EQ(EndlessUndeadController::Of(*engine).runsFinished - runsBefore,
                  c.type == GAME_TYPE::ENDLESS_UNDEAD && !c.friendlyWins ? 1 : 0);
        // The ready button is redirected to the armory just in the rows whose next scene is the
        // shop.
        EXPECT_EQ(BattleRegistry::Of(*engine).isReadyButtonRedirectingToArmoryForEndlessUndead, std::string(c.scene) == "Shop");
    }
}

TEST_F(GameControllerTest, ALostTournamentLeavesRightAfterTheResult) {
    StartBattle(GAME_TYPE::TOURNAMENT, CampaignData::TOURNAMENT_SAVE_SLOT);
    RunFrames(1);
    // Has to be true here, or the check that the loss clears it would pass on its own.
    TournamentData::Of(*engine).hasStarted = true;
    controller().Lose();
    // The two runs straddle the three second delay: nothing is requested at 2.9 s, and the scene
    // is requested by 3.1 s.
    RunSeconds(2.9);
    EXPECT_EQ(RequestedScene(), "");
    RunSeconds(0.2);
    EXPECT_EQ(RequestedScene(), "Tournament");
    EXPECT_TRUE(TournamentData::Of(*engine).shouldShowWinLoss);
    EXPECT_FALSE(TournamentData::Of(*engine).hasStarted);
    // A lost tournament skips the defeat screen; the result is left for the tournament scene
    // through shouldShowWinLoss.
    EXPECT_FALSE(Hud::Instance(*engine)->defeatScreen->activeSelf());
}

TEST_F(GameControllerTest, ALostCampaignBattleShowsTheDefeatScreenAndStops) {
    StartBattle(GAME_TYPE::CAMPAIGN, 0);
    controller().StartGame();
    controller().Lose();
    RunSeconds(3.1);
    EXPECT_TRUE(Hud::Instance(*engine)->defeatScreen->activeInHierarchy());
    EXPECT_EQ(engine->clock().TimeScale(), 0);
    // Unlike the tournament, a campaign loss stays in the battle scene with time stopped, so no
    // scene is requested yet.
    EXPECT_EQ(RequestedScene(), "");
    const auto& reported = ServiceRecords::Of(*engine).Lines(ServiceRecords::File::Analytics);
    ASSERT_FALSE(reported.empty());
    // The newest analytics line has to be the loss, with the game type written as text.
    EXPECT_EQ(reported.back()["event"], "GameLose");
    EXPECT_EQ(reported.back()["parameters"]["gameType"], "CAMPAIGN");
}

TEST_F(GameControllerTest, AWonCampaignBattleShowsTheWinScreenWithItsTime) {
    StartBattle(GAME_TYPE::CAMPAIGN, 0);
    controller().StartGame();
    controller().Win();
    RunSeconds(3.1);
    EXPECT_TRUE(Hud::Instance(*engine)->winScreen->activeInHierarchy());
    EXPECT_EQ(engine->clock().TimeScale(), 0);
    // An exact match, not just an increase, so a reward paid twice would fail. The stars, by
    // contrast, are expected at twice the default for a level.
    EXPECT_EQ(GemController::Of(*engine).Gems(), RemoteConfig().gemsForWinningBattle);
    EXPECT_EQ(LootBoxData::Of(*engine).GetCurrentStars(), 2 * LootBoxData::kDefaultStarsForCampaignLevel);
    EXPECT_EQ(CampaignData::Of(*engine).level, 2);
}

TEST_F(GameControllerTest, WinningTheLastCampaignLevelGoesToTheEndOfTheGame) {
    StartBattle(GAME_TYPE::CAMPAIGN, 0);
    // Both the level reached and the level picked on the map are set to the last one, so the win
    // counts as finishing the campaign and not as replaying an earlier level.
    CampaignData::Of(*engine).level = CampaignData::CAMPAIGN_FINISHED_LEVEL;
    CampaignData::Of(*engine).campaignMapLevelSelected = CampaignData::CAMPAIGN_FINISHED_LEVEL;
    CampaignData::Of(*engine).Save();
    controller().StartGame();
    controller().Win();
    RunSeconds(3.1);
    EXPECT_EQ(RequestedScene(), "EndOfGame");
    // The last level goes straight to the ending, without the win screen a normal win shows.
    EXPECT_FALSE(Hud::Instance(*engine)->winScreen->activeSelf());
    EXPECT_TRUE(CampaignData::Of(*engine).isCampaignFinished);
}

TEST_F(GameControllerTest, QuittingAnUnwonNightEndsTheRunOnce) {
    StartBattle(GAME_TYPE::ENDLESS_UNDEAD, CampaignData::ENDLESS_UNDEAD_SAVE_SLOT);
    controller().StartGame();
    controller().Lose();
    // Taken after Lose, so the increase measured below belongs to the quit.
    const int before = EndlessUndeadController::Of(*engine).runsFinished;
    // Closed during the 3 s before the lost night is handled: still a loss.
    engine->Quit();
    EXPECT_EQ(EndlessUndeadController::Of(*engine).runsFinished, before + 1);
    // The result's own exit does not end the run a second time.
    RunSeconds(3.1);
    EXPECT_EQ(RequestedScene(), "EndOfUndead");
    EXPECT_EQ(EndlessUndeadController::Of(*engine).runsFinished, before + 1);
}

TEST_F(GameControllerTest, QuittingAWonNightKeepsTheRun) {
    StartBattle(GAME_TYPE::ENDLESS_UNDEAD, CampaignData::ENDLESS_UNDEAD_SAVE_SLOT);
    controller().StartGame();
    // With the night already won, quitting must leave the run count alone, in contrast to the lost
    // night above.
    controller().Win();
    const int before = EndlessUndeadController::Of(*engine).runsFinished;
    engine->Quit();
    EXPECT_EQ(EndlessUndeadController::Of(*engine).runsFinished, before);
}

TEST_F(GameControllerTest, ThePauseMenuRestoresTheTimeScaleItFound) {
    StartBattle(GAME_TYPE::CAMPAIGN, 0);
    // Opened before the battle has started, the menu finds a time scale of 0. Putting back a fixed
    // 1 on closing would set the battle going behind the scroll.
    PressBack();
    EXPECT_TRUE(Hud::Instance(*engine)->pauseMenu->activeInHierarchy());
    PressBack();
    EXPECT_FALSE(Hud::Instance(*engine)->pauseMenu->activeInHierarchy());
    // Paused and resumed before the start: still waiting for the scroll.
    EXPECT_EQ(engine->clock().TimeScale(), 0);
    EXPECT_FALSE(controller().HasStarted());
    RunSeconds(1);
    // A spawn timer still at 0 after a second of frames shows that the level has not begun to run.
    EXPECT_EQ(Level::Instance(*engine)->spawnGroupTimer, 0);

    controller().StartGame();
    controller().OpenPauseMenu();
    EXPECT_EQ(engine->clock().TimeScale(), 0);
    // Switching the menu object off is enough to bring back the time scale, so any way of closing
    // it has the same effect.
    Hud::Instance(*engine)->pauseMenu->SetActive(false);
    EXPECT_EQ(engine->clock().TimeScale(), 1);
}

TEST_F(GameControllerTest, ARestartThatReloadsNothingLeavesThePauseMenuInCharge) {
    StartBattle(GAME_TYPE::ENDLESS_UNDEAD, CampaignData::ENDLESS_UNDEAD_SAVE_SLOT);
    controller().StartGame();
    controller().OpenPauseMenu();
    // An endless night is not reloaded by Restart, so the menu is still open afterwards and time
    // has to stay stopped until it closes.
    controller().Restart();
    RunFrames(1);
    EXPECT_TRUE(Hud::Instance(*engine)->pauseMenu->activeInHierarchy());
    EXPECT_EQ(engine->clock().TimeScale(), 0);
    // Game time, which stands still at scale 0. Exact equality is right, since not even one frame
    // may add to it.
    const double before = engine->clock().Time();
    RunSeconds(1);
    EXPECT_EQ(engine->clock().Time(), before) << "the night does not run on under the menu";
    Hud::Instance(*engine)->pauseMenu->SetActive(false);
    EXPECT_EQ(engine->clock().TimeScale(), 1);
}

TEST_F(GameControllerTest, ACampaignDefeatOrRestartSavesTheTimeItAdds) {
    // Reads the total from the saved record of slot 0, not from memory, so a value that was added
    // but never saved is noticed. No record counts as 0.
    const auto storedTotalTime = [this] {
        const std::string record = platform::Preferences(*engine).GetString("campaign0");
        return record.empty() ? 0.f : platform::json::parse(record).value("totalTime", 0.f);
    };
    for (const bool restart : {false, true}) {
        StartBattle(GAME_TYPE::CAMPAIGN, 0);
        controller().StartGame();
        // Gives the battle some running time, so the total has something to grow by.
        RunSeconds(2);
        const float before = CampaignData::Of(*engine).totalTime;
        if (restart)
            controller().Restart();
        else
            controller().DelayedLose();
        EXPECT_GT(CampaignData::Of(*engine).totalTime, before) << (restart ? "restart" : "defeat");
        EXPECT_FLOAT_EQ(storedTotalTime(), CampaignData::Of(*engine).totalTime) << (restart ? "restart" : "defeat");
    }
}

TEST_F(GameControllerTest, TheShopRestoresTheTimeScaleItFound) {
    StartBattle(GAME_TYPE::CAMPAIGN, 0);
    controller().OpenShop();
    // A second call while the shop is opening must not create another one; the count below expects
    // exactly one.
    controller().OpenShop();
    RunSeconds(0.5);
    ASSERT_NE(Shop::Instance(*engine), nullptr);
    EXPECT_EQ(engine->FindObjectsOfType<Shop>().size(), 1u);
    EXPECT_FALSE(Hud::Instance(*engine)->canvasesActive);
    platform::LogCapture log;
    // One key press reaches both sides: the controller only logs that it ignores the key, and the
    // shop closes itself.
    PressBack();
    EXPECT_TRUE(log.Contains("Can't use back key while shop is open"));
    // The shop's own Back key closes it, as its back button does.
    EXPECT_EQ(Shop::Instance(*engine), nullptr);
    // Closing restores the 0 found before the battle started. The second round opens the shop from
    // a running battle and gets 1 back.
    EXPECT_EQ(engine->clock().TimeScale(), 0);
    EXPECT_TRUE(Hud::Instance(*engine)->canvasesActive);
    EXPECT_FALSE(controller().HasStarted());

    controller().StartGame();
    controller().OpenShop();
    EXPECT_EQ(engine->clock().TimeScale(), 0);
    controller().GetInGameShop().CloseShop();
    EXPECT_EQ(engine->clock().TimeScale(), 1);
}

TEST_F(GameControllerTest, TheBackKeyDoesNothingOnceASideHasWon) {
    StartBattle(GAME_TYPE::CAMPAIGN, 0);
    controller().StartGame();
    controller().Win();
    // Pressed right after the win, before the three second delay is over, when a pause menu would
    // get in the way of the result.
    PressBack();
    EXPECT_FALSE(Hud::Instance(*engine)->pauseMenu->activeInHierarchy());
}

}  // namespace
}  // namespace quendar::testing

namespace quendar::testing {
namespace {

TEST_F(GameControllerTest, TheBattleMusicPausesWithTheGame) {
    StartBattle(GAME_TYPE::CAMPAIGN, 0);
    platform::AudioSource* source = controller().music->Source();
    ASSERT_TRUE(source && source->clip());
    EXPECT_EQ(source->clip()->name(), "BattleMusic");
    // The source is checked after a frame each time, because the music follows the game's state
    // frame by frame. Before the start the time scale is 0, so it is silent.
    RunFrames(1);
    EXPECT_FALSE(source->isPlaying());
    controller().StartGame();
    RunFrames(1);
    EXPECT_TRUE(source->isPlaying());
    controller().OpenPauseMenu();
    RunFrames(1);
    EXPECT_FALSE(source->isPlaying());
    Hud::Instance(*engine)->pauseMenu->SetActive(false);
    RunFrames(1);
    EXPECT_TRUE(source->isPlaying());
    controller().Quit();
    // Quitting stops the music at once, without waiting for a frame.
    EXPECT_FALSE(source->isPlaying());
}

}  // namespace
}  // namespace quendar::testing

namespace quendar::testing {
namespace {

TEST_F(GameControllerTest, ATipShowsOncePerInstall) {
    StartBattle(GAME_TYPE::CAMPAIGN, 0);
    EXPECT_TRUE(InGameTips::ShowTipOnce(*engine, "tip_poison"));
    EXPECT_TRUE(Hud::Instance(*engine)->tutorialMessage->activeInHierarchy());
    // The tip's own name is the preference key, so the mark is stored and a second request is
    // turned down even while the message is still showing.
    EXPECT_EQ(platform::Preferences(*engine).GetInt("tip_poison"), 1);
    EXPECT_FALSE(InGameTips::ShowTipOnce(*engine, "tip_poison"));
    // The battle is started first so that game time runs; 4.1 s later the message has gone.
    controller().StartGame();
    RunSeconds(4.1);
    EXPECT_FALSE(Hud::Instance(*engine)->tutorialMessage->activeInHierarchy());
}

}  // namespace
}  // namespace quendar::testing

// The screens around a battle, pressed as a player does: the pause menu's
// switches and sub-menus, the win screen's rewards and way on by game type,
// the unit-unlocked pop-ups, the bonus level's one-off reward and the defeat
// screen's tip.
#include <gtest/gtest.h>

#include "battle/LoadingScreen.h"
#include "battle/WinMenu.h"
#include "battle/HudText.h"
#include "hud/Hud.h"
#include "hud/UnitUnlocked.h"
#include "platform/audio/AudioMixer.h"
#include "platform/core/ObjectPath.h"
#include "platform/store/PreferenceStore.h"
#include "platform/store/Preferences.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/UiImage.h"
#include "progress/MissionsController.h"
#include "progress/TournamentData.h"
#include "services/RemoteConfig.h"
#include "services/SoundSettingsData.h"
#include "store/GemController.h"
#include "store/GemRewardEffect.h"
#include "store/LootBoxData.h"
#include "tests/hud/HudFixture.h"

namespace quendar::testing {
namespace {

using GAME_TYPE = Level::GAME_TYPE;

// Battle() loads a level of the wanted type, WinAndWait() or LoseAndWait() brings it to its end
// screen, and the tests then tap objects found by name. Where a button leads is read from the
// loading screen's requested scene.
class BattleScreensTest : public HudFixture {
protected:
    GameTypeLevel* Battle(GAME_TYPE type, int slot = 0) {
        // The slot is chosen first because Reset works on the campaign data just selected. Both
        // come before the load, so the scene starts on a fresh campaign. Callers must make their
        // own campaign changes after Battle(), or the reset would wipe them.
        CampaignData::Of(*engine).SetSaveSlot(slot);
        CampaignData::Of(*engine).Reset();
        GameTypeLevel* level = LoadSceneWithLevel<GameTypeLevel>();
        level->gameType = type;
        // Without starting units on either side, no fight among them can decide the battle before
        // the test calls Win or Lose. This and the game type are set before the first frame runs.
        level->friendlyTeam.startingUnits.clear();
        level->enemyTeam.startingUnits.clear();
        RunFrames(2);
        return level;
    }
    void WinAndWait() {
        controller().StartGame();
        controller().Win();
        // Long enough for the end screen to be up; the tests assert that it is.
        RunSeconds(3.1);
    }
    void LoseAndWait() {
        controller().StartGame();
        controller().Lose();
        RunSeconds(3.1);
    }
    // An empty string means that no loading screen exists, which the tests take as "nobody has
    // asked to leave yet".
    std::string RequestedScene() {
        return LoadingScreen::Instance(*engine) ? LoadingScreen::Instance(*engine)->RequestedScene() : "";
    }
    // Relies on Find passing over hidden objects, so false covers both hidden and absent.
    bool Shown(const std::string& name) { return engine->Find(name) != nullptr; }
    // The shown object at path under the shown object of that name.
    platform::GameObject* Under(const std::string& name, const std::string& path) {
        platform::GameObject* object = engine->Find(name);
        // Null when no object of that name is shown. Switch() and TapSwitch() dereference the
        // result unchecked, so the menu must be open before they are used.
        return object ? platform::ObjectPath::Find(*object, path) : nullptr;
    }
    platform::Toggle& Switch(const std::string& name) { return *Under(name, "Box")->GetComponent<platform::Toggle>(); }
    // Goes through pointer down and up at the centre of the box instead of setting the toggle, so
    // the press takes the same way as a player's.
    void TapSwitch(const std::string& name) {
        const platform::Vec2 at = CentreOf(*Under(name, "Box"));
        PointerDown(at);
        PointerUp(at);
    }
    std::string Text(const std::string& name) { return HudText::Get(engine->Find(name)); }
};

// ---- Win screen ----

struct WinCase {
    const char* name;
    GAME_TYPE type;
    // Tournament and Endless Undead progress live in save slots of their own; the other cases play
    // in slot 0.
    int slot;
    int frontier;         // the campaign's level before the win
    int selected;         // the campaign level played
    const char* message;  // the win message; nullptr: not checked
    const char* scene;    // where "Continue" leads
    int stars;            // the win's stars before the award doubles them; -1: the mission result's own, not checked
};

TEST_F(BattleScreensTest, TheWinScreenShowsItsRewardsAndContinuesByGameType) {
    const WinCase cases[] = {
        // Level 2 reached unlocks kinds, but a replay of level 1 does not bring them again.
        {"a replayed campaign level", GAME_TYPE::CAMPAIGN, 0, 2, 1, nullptr, "Map",
         RemoteConfig().starsForFinishingCampaignLevel},
        {"a mission", GAME_TYPE::SAGA, 0, 1, 1, "Well done!", "SagaMenu", -1},
        {"a tournament round", GAME_TYPE::TOURNAMENT, CampaignData::TOURNAMENT_SAVE_SLOT, 1, 1, nullptr, "Tournament",
         RemoteConfig().starsForFinishingTournamentLevel},
        {"an Endless Undead night", GAME_TYPE::ENDLESS_UNDEAD, CampaignData::ENDLESS_UNDEAD_SAVE_SLOT, 1, 1, nullptr,
         "Armory", RemoteConfig().starsForFinishingEndlessUndeadLevel},
    };
    for (const WinCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The test framework has already called SetUp once before the body, so each pass first
        // tears that engine down. The last engine is left for the framework's own TearDown.
        // References such as CampaignData::Of(*engine) must be fetched again after this.
        TearDown();  // each case on an engine of its own
        SetUp();
        Battle(c.type, c.slot);
        CampaignData& campaign = CampaignData::Of(*engine);
        // With the frontier at 2 and level 1 selected, the campaign case is a replay. That is why
        // no unlock pop-up stands between "Continue" and the map.
        campaign.level = c.frontier;
        campaign.campaignMapLevelSelected = c.selected;
        // Points left to spend would send "Continue" to the Armory, as the frontier test below
        // shows, so the replay case needs zero to reach the map.
        campaign.upgradePoints = 0;
        campaign.Save();
        if (c.type == GAME_TYPE::TOURNAMENT) TournamentData::Of(*engine).hasStarted = true;
        // Taken just before the win, so that the checks measure only what the win itself adds.
        const int gemsBefore = GemController::Of(*engine).Gems();
        const int starsBefore = LootBoxData::Of(*engine).GetCurrentStars();
        WinAndWait();
        ASSERT_TRUE(hud().winScreen->activeInHierarchy());
        const int gems = GemController::Of(*engine).Gems();
        EXPECT_EQ(gems, gemsBefore + RemoteConfig().gemsForWinningBattle);
        if (c.stars >= 0) {
            // The win's stars go through an award, which doubles them.
            EXPECT_EQ(LootBoxData::Of(*engine).GetCurrentStars(), starsBefore + 2 * c.stars);
        }
        // The won gems fly into the counter, which shows them once they have landed.
        for (int frame = 0; frame < 600 && engine->FindObjectOfType<GemRewardEffect>(true); ++frame) RunFrames(1);
        // One more frame lets the counter write its final text.
        RunFrames(1);
        const std::string gemsText = c.type == GAME_TYPE::ENDLESS_UNDEAD ? "GemsEndless" : "Gems";
        EXPECT_EQ(Text(gemsText), std::to_string(gems));
        if (c.message) {
            EXPECT_EQ(Text("WinMessage"), c.message);
        }
        EXPECT_EQ(Shown("MissionModeVictoryMenu"), c.type == GAME_TYPE::SAGA);
        // None of these levels carries rewards of its own.
        EXPECT_FALSE(Shown("LevelRewardPanel"));
        Tap("ContinueButton");
        // No unlock is due in any case, so one tap must ask for the next scene at once.
        EXPECT_FALSE(Shown("UnitUnlockedMenu"));
        EXPECT_EQ(RequestedScene(), c.scene);
    }
}

TEST_F(BattleScreensTest, AWonFrontierLevelShowsEachUnlockedKindThenLeaves) {
    Battle(GAME_TYPE::CAMPAIGN);
    WinAndWait();
    // Winning the frontier level moves it from 1 to 2, and this new level is what brings the two
    // kinds below.
    ASSERT_EQ(CampaignData::Of(*engine).level, 2);
    Tap("ContinueButton");
    EXPECT_TRUE(Shown("UnlockedArcher"));
    EXPECT_FALSE(Shown("UnlockedCastleArcher"));
    // The pop-ups hold the way on back: no scene is asked for until the last one is closed.
    EXPECT_EQ(RequestedScene(), "");
    // Closing one pop-up shows the next, so only one kind is on screen at a time.
    Tap("UnitUnlockedClose");
    EXPECT_FALSE(Shown("UnlockedArcher"));
    EXPECT_TRUE(Shown("UnlockedCastleArcher"));
    Tap("UnitUnlockedClose");
    EXPECT_TRUE(UnitUnlocked::UnitsToUnlock(*engine).empty());
    // The win left upgrade points to spend.
    EXPECT_EQ(RequestedScene(), "Armory");
}

TEST_F(BattleScreensTest, TheFirstWinOfABonusLevelPaysItsRewardOnTheWinScreen) {
    for (const bool alreadyDone : {false, true}) {
        SCOPED_TRACE(alreadyDone ? "done before" : "first win");
        TearDown();  // each case on an engine of its own
        SetUp();
        GameTypeLevel* level = Battle(GAME_TYPE::CAMPAIGN);
        // Put on the level after it has loaded but before the win, when the rewards are paid. Only
        // the gems are checked here, in the balance and on the card.
        level->rewards = platform::json::parse(R"([{"lootType": "GEM", "amount": 50}, {"lootType": "STAR", "amount": 9}])");
        CampaignData& campaign = CampaignData::Of(*engine);
        // Level 13 is played with the frontier at 12. The same number 13 is the key under which
        // the bonus level's completion is stored.
        campaign.level = 12;
        campaign.campaignMapLevelSelected = 13;
        campaign.bonusLevelsComplete[13] = alreadyDone;
        campaign.Save();
        const int gemsBefore = GemController::Of(*engine).Gems();
        WinAndWait();
        // The first win adds 50 gems on top of the usual win gems; a level already done adds only
        // the usual ones and shows no panel.
        const int reward = alreadyDone ? 0 : 50;
        EXPECT_EQ(GemController::Of(*engine).Gems(), gemsBefore + RemoteConfig().gemsForWinningBattle + reward);
        EXPECT_EQ(Shown("LevelRewardPanel"), !alreadyDone);
        if (!alreadyDone) {
            EXPECT_EQ(HudText::Get(Under("LevelRewardPanel", "Card/Label")), "50 Gems");
        }
        // Holds in both passes: the first win sets the mark, and a later win leaves it set.
        EXPECT_TRUE(CampaignData::Of(*engine).IsBonusLevelCompleted(13));
    }
}

TEST_F(BattleScreensTest, TheStarsPanelShowsTheStarsTowardTheNextChest) {
    Battle(GAME_TYPE::SAGA);
    LootBoxData& stars = LootBoxData::Of(*engine);
    ASSERT_EQ(stars.GetCurrentStars(), 0);
    stars.AwardStars(3);  // twice as many land
    // The screen is switched on directly, without a win, so no stars but the awarded ones count: 3
    // doubled is 6, shown as 6/20, a bar filled to 0.3.
    hud().winScreen->SetActive(true);
    RunFrames(1);
    // Guards the 20 that the text and the fill below depend on.
    ASSERT_EQ(stars.ChestUnlockWithStarsAmount(), 20);
    EXPECT_EQ(Text("CurrentStars"), "6/20");
    EXPECT_FLOAT_EQ(engine->Find("CurrentStarsBar")->GetComponent<platform::UiImage>()->fillAmount(), 0.3f);
}

TEST_F(BattleScreensTest, TheMissionCrownIsTheMissionsDifficulty) {
    const std::pair<CampaignData::DIFFICULTY, const char*> cases[] = {
        {CampaignData::DIFFICULTY::NORMAL, "NormalCrown"},
        {CampaignData::DIFFICULTY::HARD, "HardCrown"},
        {CampaignData::DIFFICULTY::INSANE, "InsaneCrown"}};
    for (const auto& [difficulty, crown] : cases) {
        SCOPED_TRACE(crown);
        TearDown();  // each case on an engine of its own
        SetUp();
        Battle(GAME_TYPE::SAGA);
        // Set after Battle() and before the win, on this pass's own engine.
        MissionsController::Of(*engine).currentDifficulty = difficulty;
        WinAndWait();
        for (const char* each : {"NormalCrown", "HardCrown", "InsaneCrown"}) EXPECT_EQ(Shown(each), each == crown) << each;
    }
}

// ---- Defeat screen ----

TEST_F(BattleScreensTest, TheDefeatScreenShowsTheLevelsTipAndLeavesForTheMap) {
    // An empty tip must fall back to the general line; a tip of the level's own replaces it.
    for (const char* tip : {"", "Build miners first"}) {
        SCOPED_TRACE(tip);
        TearDown();  // each case on an engine of its own
        SetUp();
        // The level has already run two frames when the tip is set, so the defeat screen has to
        // read it when it appears, not when the level starts.
        Battle(GAME_TYPE::CAMPAIGN)->tip = tip;
        LoseAndWait();
        ASSERT_TRUE(hud().defeatScreen->activeInHierarchy());
        EXPECT_EQ(Text("Description"), *tip ? tip : "Better luck next time!");
        Tap("DefeatQuitButton");
        EXPECT_EQ(RequestedScene(), "Map");
    }
}

// ---- Pause menu ----

TEST_F(BattleScreensTest, ThePauseMenuShowsTheSubMenuOfTheGameType) {
    // Campaign and mission battles share one sub-menu, so four game types lead to three menus.
    const std::pair<GAME_TYPE, const char*> cases[] = {{GAME_TYPE::CAMPAIGN, "CampaignMenu"},
                                                       {GAME_TYPE::SAGA, "CampaignMenu"},
                                                       {GAME_TYPE::TOURNAMENT, "TournamentMenu"},
                                                       {GAME_TYPE::ENDLESS_UNDEAD, "EndlessUndeadMenu"}};
    for (const auto& [type, menu] : cases) {
        SCOPED_TRACE(menu);
        TearDown();  // each case on an engine of its own
        SetUp();
        Battle(type, type == GAME_TYPE::TOURNAMENT ? CampaignData::TOURNAMENT_SAVE_SLOT : 0);
        controller().StartGame();
        controller().OpenPauseMenu();
        RunFrames(1);
        // Checks all three menus, so that a second one left open also fails.
        for (const char* each : {"CampaignMenu", "TournamentMenu", "EndlessUndeadMenu"})
            EXPECT_EQ(Shown(each), std::string(each) == menu) << each;
        // The question belongs to the quit button and must not be open from the start.
        EXPECT_FALSE(Shown("AreYouSure"));
    }
}

TEST_F(BattleScreensTest, ThePauseSwitchesStoreMusicSoundAndUISize) {
    Battle(GAME_TYPE::CAMPAIGN);
    controller().StartGame();
    controller().OpenPauseMenu();
    RunFrames(1);
    // Shown as stored: both sounds on, the small UI.
    EXPECT_TRUE(Switch("MusicToggle").isOn());
    EXPECT_TRUE(Switch("SoundToggle").isOn());
    EXPECT_TRUE(Switch("UISizeToggle").isOn());
    TapSwitch("MusicToggle");
    EXPECT_FALSE(SoundSettingsData::Of(*engine).IsMusicEnabled());
    // Compared with the name the settings give, not with a fixed one, so the check ties the mixer
    // to the stored switches whatever the snapshots are called.
    EXPECT_EQ(platform::AudioMixer::Of(*engine).snapshot(), SoundSettingsData::Of(*engine).GetAudioMixerSnapshotName());
    TapSwitch("SoundToggle");
    EXPECT_FALSE(SoundSettingsData::Of(*engine).IsSoundEnabled());
    EXPECT_EQ(platform::AudioMixer::Of(*engine).snapshot(), SoundSettingsData::Of(*engine).GetAudioMixerSnapshotName());
    TapSwitch("UISizeToggle");
    EXPECT_FALSE(UserInterface::GetUISize(*engine));
    // Still paused, and the switches are in the store for the next start.
    EXPECT_EQ(engine->clock().TimeScale(), 0);
    // The fallback is 1, so a 0 can only come from a stored value.
    EXPECT_EQ(platform::Preferences(*engine).GetInt("uiSize", 1), 0);
}

TEST_F(BattleScreensTest, QuittingFromThePauseMenuAsksFirst) {
    Battle(GAME_TYPE::CAMPAIGN);
    controller().StartGame();
    RunSeconds(0.5);
    controller().OpenPauseMenu();
    RunFrames(1);
    Tap("QuitButton");
    ASSERT_TRUE(Shown("AreYouSure"));
    // "No" closes only the question. The pause menu stays, which lets the quit button be tapped
    // again below.
    Tap("AreYouSureNo");
    EXPECT_FALSE(Shown("AreYouSure"));
    EXPECT_EQ(RequestedScene(), "");
    Tap("QuitButton");
    Tap("AreYouSureYes");
    EXPECT_EQ(RequestedScene(), "Map");
}

TEST_F(BattleScreensTest, ResumingGivesBackTheSpeedTheBattleHad) {
    Battle(GAME_TYPE::CAMPAIGN);
    controller().StartGame();
    // A speed other than 1 tells giving the old speed back apart from merely setting normal speed.
    engine->clock().SetTimeScale(2);
    controller().OpenPauseMenu();
    RunFrames(2);
    EXPECT_EQ(engine->clock().TimeScale(), 0);
    Tap("ResumeButton");
    EXPECT_FALSE(Shown("PauseMenu"));
    EXPECT_EQ(engine->clock().TimeScale(), 2);
}

}  // namespace
}  // namespace quendar::testing

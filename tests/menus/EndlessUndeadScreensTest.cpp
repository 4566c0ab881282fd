/*
 * Plays through the Endless Undead screens: the menu, its intro, the end of a run and the armory's
 * barricade entry. Most tests store a run in the preferences, enter a scene by name, press a
 * button or let time pass, then check which scene was requested and what was saved. The stored
 * night counts from 0, while the screens show it counted from 1. The run's upgrade points live in
 * a save slot of their own, and they decide whether a battle is reached directly or by way of the
 * armory.
 */
#include <gtest/gtest.h>

#include "battle/BattleRegistry.h"
#include "battle/LightningBolt.h"
#include "menus/CutScenePlayer.h"
#include "menus/EndOfUndeadMenu.h"
#include "menus/EndlessUndeadMenu.h"
#include "menus/MainMenu.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Log.h"
#include "battle/SkyGradient.h"
#include "platform/ui/UiImage.h"
#include "progress/EndlessUndeadController.h"
#include "progress/EndlessUndeadData.h"
#include "services/SoundManager.h"
#include "tests/menus/EndlessUndeadFixture.h"

namespace quendar::testing {
namespace {

using DIFFICULTY = CampaignData::DIFFICULTY;

class EndlessUndeadScreensTest : public EndlessUndeadFixture {
protected:
    // Dereferences the search result unchecked, so the EndlessUndeadPlay scene must be open before
    // this is called.
    EndlessUndeadMenu& Menu() { return *engine->FindObjectOfType<EndlessUndeadMenu>(); }
    void EnterMenu() {
        SeenIntro();
        Enter("EndlessUndeadPlay");
        RunFrames(1);
    }
};

// The two Continue rows differ only in their upgrade points: with 0 left the battle loads at once,
// with 2 left the armory comes first.
TEST_F(EndlessUndeadScreensTest, EachButtonLeadsWhereItShould) {
    struct Case {
        const char* scene;
        int day;
        int points;
        const char* button;
        const char* leadsTo;
    } cases[] = {
        {"EndlessUndeadPlay", 3, 0, "Continue", "Game"},
        {"EndlessUndeadPlay", 3, 2, "Continue", "Armory"},
        {"EndlessUndeadPlay", 0, 0, "MainMenuButton", "MainMenu"},
        {"EndlessUndeadPlay", 0, 0, "Normal", "EndlessUndeadIntro"},
        {"EndlessUndeadPlay", 0, 0, "Hard", "EndlessUndeadIntro"},
        {"EndlessUndeadPlay", 0, 0, "Insane", "EndlessUndeadIntro"},
        {"EndOfUndead", 0, 0, "MainMenuButton", "MainMenu"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.scene) + " " + c.button);
        StoreRun(c.day, DIFFICULTY::NORMAL, c.points);
        SeenIntro();
        Enter(c.scene);
        RunFrames(1);
        // The difficulty buttons stay hidden until a new game is asked for. These rows store night
        // 0, so no confirmation stands in between.
        if (std::string(c.button) == "Normal" || std::string(c.button) == "Hard" || std::string(c.button) == "Insane")
            Menu().NewGameButton();
        RunFrames(1);
        ASSERT_TRUE(Press(c.button));
        EXPECT_EQ(Requested(), c.leadsTo);
        EXPECT_TRUE(Reaches(c.leadsTo));
    }
}

TEST_F(EndlessUndeadScreensTest, ContinueEntersTheRunsNightThroughItsSlot) {
    // StoreRun switches back to slot 0 when it is done, so the mode check below proves that
    // Continue itself selected the run's slot.
    StoreRun(3, DIFFICULTY::HARD);
    EnterMenu();
    ASSERT_TRUE(Press("Continue"));
    EXPECT_TRUE(CampaignData::Of(*engine).IsInEndlessUndeadMode());
    EXPECT_EQ(BattleRegistry::Of(*engine).levelPrefabToLoad, "Levels/Endless Undead/EndlessUndead");
    EXPECT_EQ(EndlessUndeadData::CurrentDay(prefs()), 3) << "the run goes on";
    EXPECT_TRUE(LoaderShows());
}

// Goes the whole way through the confirmation, since a run is under way. The old run is closed as
// the new one starts: night 6 counted from 0 was its seventh, so the last run reads 7 while the
// current night returns to 0.
TEST_F(EndlessUndeadScreensTest, ChoosingADifficultyStartsAFreshRunOnIt) {
    StoreRun(6, DIFFICULTY::NORMAL);
    EnterMenu();
    ASSERT_TRUE(Press("NewGame"));
    RunFrames(1);
    ASSERT_TRUE(Press("Sure"));
    RunFrames(1);
    ASSERT_TRUE(Press("Insane"));
    EXPECT_EQ(EndlessUndeadData::CurrentDay(prefs()), 0);
    EXPECT_EQ(prefs().GetInt("endlessUndead_difficulty"), static_cast<int>(DIFFICULTY::INSANE));
    EXPECT_EQ(EndlessUndeadController::Of(*engine).DaysSurvivedInLastRun(), 7);
    EXPECT_EQ(Requested(), "EndlessUndeadIntro");
}

// Two fresh starts in a row, each on a run still at night 0. Neither may be counted as a night
// survived, so the best record is not even created.
TEST_F(EndlessUndeadScreensTest, StartingRunsThatNeverBeganCountsNoNight) {
    StoreRun(0);
    EnterMenu();
    Menu().ContinueButton();  // a run with no night won starts afresh
    Menu().StartNewGame(DIFFICULTY::HARD);
    EXPECT_FALSE(prefs().HasKey("endlessUndead_bestDaysSurvived"));
    EXPECT_EQ(EndlessUndeadController::Of(*engine).DaysSurvivedInLastRun(), 0);
}

TEST_F(EndlessUndeadScreensTest, ContinueWithNoRunStartsANormalOne) {
    // Both stored values are there to be replaced: INSANE must become NORMAL, and the 4 points
    // would lead to the armory if they outlived the fresh start.
    StoreRun(0, DIFFICULTY::INSANE, 4);
    EnterMenu();
    // The handler is called directly because the button is hidden while no run is under way.
    Menu().ContinueButton();
    EXPECT_EQ(prefs().GetInt("endlessUndead_difficulty"), static_cast<int>(DIFFICULTY::NORMAL));
    EXPECT_EQ(Requested(), "Game") << "a fresh run has no upgrade points";
}

TEST_F(EndlessUndeadScreensTest, WithoutARunContinueIsHiddenAndNewGameGoesStraightToTheDifficulties) {
    StoreRun(0);
    EnterMenu();
    EXPECT_EQ(Shown("Continue"), nullptr);
    EXPECT_EQ(Shown("DifficultySelect"), nullptr);
    ASSERT_TRUE(Press("NewGame"));
    EXPECT_NE(Shown("DifficultySelect"), nullptr);
    EXPECT_EQ(Shown("AreYouSure"), nullptr);
}

TEST_F(EndlessUndeadScreensTest, WithARunNewGameAsksFirst) {
    StoreRun(2);
    EnterMenu();
    EXPECT_NE(Shown("Continue"), nullptr);
    ASSERT_TRUE(Press("NewGame"));
    EXPECT_NE(Shown("AreYouSure"), nullptr);
    EXPECT_EQ(Shown("DifficultySelect"), nullptr);
    ASSERT_TRUE(Press("Sure"));
    EXPECT_NE(Shown("DifficultySelect"), nullptr);
    EXPECT_EQ(EndlessUndeadData::CurrentDay(prefs()), 2) << "nothing is lost before a difficulty is chosen";
}

// Only the current night is shifted for display, so a stored 3 reads "Night 4"; the best record is
// already a count and is shown as stored.
TEST_F(EndlessUndeadScreensTest, TheMenuShowsTheRunAndTheRecords) {
    StoreRun(3, DIFFICULTY::HARD);
    prefs().SetInt("endlessUndead_bestDaysSurvived", 7);
    prefs().SetInt("endlessUndead_totalZombiesKilled", 420);
    EnterMenu();
    EXPECT_EQ(TextOf("CurrentDay"), "Night 4");
    EXPECT_EQ(TextOf("CurrentDifficulty"), "Hard");
    EXPECT_EQ(TextOf("BestDaysSurvived"), "7 Nights");
    EXPECT_EQ(TextOf("TotalZombiesKilled"), "420");
}

TEST_F(EndlessUndeadScreensTest, TheMenuPlaysTheIntroUntilItHasBeenSeen) {
    // SeenIntro is left out on purpose: the missing mark is what sends the menu to the intro.
    Enter("EndlessUndeadPlay");
    RunFrames(1);
    EXPECT_EQ(Requested(), "EndlessUndeadIntro");
}

TEST_F(EndlessUndeadScreensTest, BackLeadsToTheMainMenuWithItsPlayPanelOpen) {
    EnterMenu();
    PressEscape();
    EXPECT_TRUE(MainMenu::Of(*engine).startWithPlayMenuOpen);
    EXPECT_TRUE(Reaches("MainMenu"));
}

// The first letter is raised and the rest are lowered, so "nIGHTS" gives "Nights". An empty string
// comes back empty.
TEST_F(EndlessUndeadScreensTest, ToCapFirst) {
    const std::pair<const char*, const char*> cases[] = {
        {"NORMAL", "Normal"}, {"insane", "Insane"}, {"nIGHTS", "Nights"}, {"", ""}, {"x", "X"}};
    for (auto [in, out] : cases) EXPECT_EQ(EndlessUndeadMenu::ToCapFirst(in), out) << in;
}

int Bolts(platform::Engine& engine) { return static_cast<int>(engine.FindObjectsOfType<LightningBolt>().size()); }

// The first strike falls between 2.8 s and 3.1 s. The flash brightens the scene's own sky and not
// the stored template, which would otherwise carry it into later visits. After another 5.2 s it
// has almost gone.
TEST_F(EndlessUndeadScreensTest, LightningFirstStrikesAfterThreeSecondsAndFlashesTheScenesSky) {
    EnterMenu();
    RunSeconds(2.8);
    EXPECT_EQ(Bolts(*engine), 0);
    RunSeconds(0.3);
    EXPECT_GE(Bolts(*engine), 1);
    EXPECT_EQ(SoundManager::Init(*engine).lastPlayed().key, EndlessUndeadMenu::kThunderSound);
    ASSERT_NE(Menu().sky.Get(), nullptr);
    EXPECT_GT(Menu().sky.Get()->lightningAdd.r, 0.2f);
    const platform::json& stored = *engine->templates().Get("Scenes/EndlessUndeadPlay");
    EXPECT_EQ(stored.dump().find("_LightningAdd"), std::string::npos) << "the stored sky never flashes";
    RunSeconds(5.2);
    EXPECT_LT(Menu().sky.Get()->lightningAdd.r, 0.01f) << "the flash fades";
}

// A strike needs two taps close together and more than a second since the last strike. Taps 0.2 s
// apart strike; the next such pair ends only 0.6 s after that strike and is refused. Later, a gap
// of 0.6 s is too long, but that late tap still opens a new pair, so one more tap 0.2 s after it
// makes the second strike.
TEST_F(EndlessUndeadScreensTest, ADoubleTapStrikesUnlessTheLastStrikeIsTooRecent) {
    EnterMenu();
    // Puts the timed strike out of reach, so that the log counts only strikes made by tapping.
    Menu().nextLightningStrike = 1e9;  // taps only
    RunSeconds(1);
    platform::LogCapture log;
    // Searches the whole captured log on each call, so the count is a running total and not the
    // strikes since the last check.
    const auto strikes = [&] {
        int count = 0;
        for (std::size_t at = log.Text().find("Lightning strike"); at != std::string::npos;
             at = log.Text().find("Lightning strike", at + 1))
            ++count;
        return count;
    };
    Menu().LightningTouch();
    EXPECT_EQ(strikes(), 0) << "a single tap";
    RunSeconds(0.2);
    Menu().LightningTouch();
    EXPECT_EQ(strikes(), 1);
    EXPECT_GE(Bolts(*engine), 1);
    RunSeconds(0.4);  // past the strike's burst, which lasts at most 0.3 s
    Menu().LightningTouch();
    RunSeconds(0.2);
    Menu().LightningTouch();
    EXPECT_EQ(strikes(), 1) << "within a second of the last strike";
    RunSeconds(1.1);
    Menu().LightningTouch();
    RunSeconds(0.6);
    Menu().LightningTouch();
    EXPECT_EQ(strikes(), 1) << "taps 0.6 s apart are no double tap";
    RunSeconds(0.2);
    Menu().LightningTouch();
    EXPECT_EQ(strikes(), 2);
}

// The first viewing runs past 3 s, when the button would appear, and finds none, but it stores the
// seen mark. The second viewing finds the button hidden at 2.8 s and shown at 3.2 s.
TEST_F(EndlessUndeadScreensTest, TheIntroOffersItsSkipButtonOnlyOnLaterViewings) {
    Enter("EndlessUndeadIntro");
    RunSeconds(3.3);
    EXPECT_EQ(Shown("Skip"), nullptr) << "the first viewing";
    EXPECT_EQ(prefs().GetInt("hasSeenEndlessUndeadIntroBefore"), 1);

    Enter("EndlessUndeadIntro");
    RunSeconds(2.8);
    EXPECT_EQ(Shown("Skip"), nullptr);
    RunSeconds(0.4);
    ASSERT_NE(Shown("Skip"), nullptr);
    ASSERT_TRUE(Press("Skip"));
    EXPECT_EQ(Requested(), "Game");
    EXPECT_EQ(BattleRegistry::Of(*engine).levelPrefabToLoad, "Levels/Endless Undead/EndlessUndead");
}

TEST_F(EndlessUndeadScreensTest, TheIntroLeavesAtTheEndOfItsAnimationOrOnBack) {
    StoreRun(0, DIFFICULTY::NORMAL, 2);
    // StoreRun ends on slot 0, while the 2 points are in the run's slot. That slot must be loaded
    // again for the intro to find points to spend.
    CampaignData::Of(*engine).SetSaveSlot(CampaignData::ENDLESS_UNDEAD_SAVE_SLOT);
    CampaignData::Of(*engine).Load();
    Enter("EndlessUndeadIntro");
    RunSeconds(11.5);
    // At 11.5 s the animation is still running, so nothing may have been requested yet.
    EXPECT_EQ(Requested(), "");
    EXPECT_TRUE(Reaches("Armory")) << "points left to spend lead to the armory first";

    Enter("EndlessUndeadIntro");
    PressEscape();
    EXPECT_EQ(Requested(), "Armory");
    EXPECT_FALSE(engine->FindObjectOfType<CutScenePlayer>()->IsPlaying()) << "the timeline stops";
}

// The lost night counts as survived, so night 0 shows 1 and night 4 shows 5.
TEST_F(EndlessUndeadScreensTest, TheEndOfARunCountsTheLostNight) {
    for (auto [day, shown] : {std::pair{0, "1"}, {4, "5"}}) {
        prefs().SetInt("endlessUndead_currentDay", day);
        // Finish has to come first, while the run's night is still stored. Starting a new campaign
        // sets it back to 0, and the end screen must still show the finished run.
        EndlessUndeadController::Of(*engine).Finish();  // the night lost, as the battle ends it
        EndlessUndeadController::Of(*engine).StartNewEndlessUndeadCampaign(DIFFICULTY::NORMAL);
        Enter("EndOfUndead");
        RunFrames(1);
        EXPECT_EQ(TextOf("EndOfUndeadText"), std::string("You have survived for ") + shown + " nights!");
    }
}

// The trumpet starts between 0.9 s and 1.1 s. The music is still silent at that point and is
// playing by 3.1 s.
TEST_F(EndlessUndeadScreensTest, TheEndOfARunSoundsTheTrumpetThenTheMusic) {
    Enter("EndOfUndead");
    auto* trumpet = Named("Trumpet")->GetComponent<platform::AudioSource>();
    auto* music = Named("Music")->GetComponent<platform::AudioSource>();
    RunSeconds(0.9);
    EXPECT_FALSE(trumpet->isPlaying());
    RunSeconds(0.2);
    EXPECT_TRUE(trumpet->isPlaying());
    EXPECT_FALSE(music->isPlaying());
    RunSeconds(2);
    EXPECT_TRUE(music->isPlaying());
}

TEST_F(EndlessUndeadScreensTest, TheBarricadeEntryShowsOnlyInEndlessUndeadAndFillsWhenBought) {
    struct Case {
        int slot;
        bool bought;
        bool shown;
        float fill;
    } cases[] = {{11, true, true, 1}, {11, false, true, 0}, {0, true, false, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.slot);
        CampaignData::Of(*engine).SetSaveSlot(c.slot);
        EndlessUndeadData::SetHasBarricade(prefs(), c.bought);
        Enter("Armory");
        RunFrames(1);
        EXPECT_EQ(Shown("EndlessUndeadBarricadeUpgrade") != nullptr, c.shown);
        if (c.shown) {
            EXPECT_EQ(Named("EndlessUndeadBarricadeUpgrade/Bar/Fill")->GetComponent<platform::UiImage>()->fillAmount(), c.fill);
        }
    }
}

}  // namespace
}  // namespace quendar::testing

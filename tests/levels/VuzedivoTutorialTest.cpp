// The two archer lessons on their shipped templates: the level-3 lesson's
// steps with their funnel steps, its enemy strategy, build speed, miners'
// bags, selection, skip button and achievements; the stand-alone lesson's
// steps, its locked selection and its end as a win on the way to the armory.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "battle/BattleScreen.h"
#include "battle/LoadingScreen.h"
#include "battle/Team.h"
#include "battle/UserInterface.h"
#include "hud/Hud.h"
#include "levels/LessonHud.h"
#include "levels/RizuvurevaLevelVuzedivoTutorial.h"
#include "levels/VuzedivoTutorial.h"
#include "services/QuendarAnalytics.h"
#include "services/RemoteConfig.h"
#include "services/ServiceRecords.h"
#include "tests/battle/BattleFixture.h"
#include "units/Miner.h"
#include "units/UnitList.h"

namespace quendar::testing {
namespace {

using Level3 = RizuvurevaLevelVuzedivoTutorial;
using Type = Unit::Type;

// A step may have run a fixed step or two before the test sees it begin.
constexpr double kStepSlack = 0.05;

// One row of a lesson's step machine: in the step, once the condition holds
// (the action makes it hold; none for a timed one), the lesson goes on to the
// next step, not before minSeconds, and reports the funnel detail.
template <class L>
struct StepRow {
    // A step is a pointer to one of the lesson's own methods, which is why it can be compared
    // directly with the level's _state.
    typename L::State step;
    // This text only labels a failure; nothing evaluates it.
    const char* condition;
    // The action runs before the time is measured, so any waiting it does is not part of the
    // limits below.
    std::function<void()> action;
    // Game seconds, not real ones, so a step that slows time is still measured on the battle's
    // clock.
    double minSeconds, maxSeconds;
    typename L::State next;
    const char* detail;  // empty: none
};

// Both lessons are step machines whose current step is _state, and the tests drive them from
// tables. A row's action makes its condition true, RunWhileIn runs frames until the step changes
// or time runs out, and the test compares the new step, the time taken and the reported funnel
// detail. Tests that need a later step of the level-3 lesson get there with WalkLevel3To.
// StartLevel3 or StartLesson has to come first, as each loads the battle its level lives in.
class VuzedivoTutorialTest : public BattleFixture {
protected:
    Level3& StartLevel3() {
        LoadBattle("Level3VuzedivoTutorial");
        // The cast gives null when the template carries another level. The check cannot be an
        // ASSERT, because that returns nothing and this method must return a reference.
        auto* level = dynamic_cast<Level3*>(Level::Instance(*engine));
        EXPECT_NE(level, nullptr);
        // The level-3 lesson needs the battle started for it, unlike the stand-alone lesson, which
        // starts its own.
        controller().StartGame();
        // Begin runs in the first fixed step.
        for (int i = 0; i < 10 && level && level->_state == &Level3::Begin; ++i) RunFrames(1);
        return *level;
    }
    VuzedivoTutorial& StartLesson() {
        LoadBattle("VuzedivoTutorial");
        auto* level = dynamic_cast<VuzedivoTutorial*>(Level::Instance(*engine));
        EXPECT_NE(level, nullptr);
        // One frame is enough for Begin, which starts the battle, so callers find the lesson in
        // ShowEnemy.
        RunFrames(1);
        return *level;
    }
    Team& Friendly() { return *controller().FriendlyTeam(); }
    Team& Enemy() { return *controller().EnemyTeam(); }
    UserInterface& Input() { return *UserInterface::Instance(*engine); }
    BattleScreen& Screen() { return *BattleScreen::Instance(*engine); }

    // Runs frames until the step is no longer from, at most maxSeconds of game time (and of
    // frames, for a battle slowed nearly still); the game seconds it took.
    template <class L>
    double RunWhileIn(L& level, typename L::State from, double maxSeconds) {
        const double start = engine->clock().Time();
        // The frame limit ends the loop even when the clock barely moves. The 600 extra frames
        // leave room for a slowed step to finish.
        const int frames = static_cast<int>(maxSeconds / kFrame) + 600;
        for (int i = 0; i < frames && level._state == from && engine->clock().Time() - start < maxSeconds; ++i)
            RunFrames(1);
        // The time comes back in both cases, whether the step changed or the limit was reached, so
        // callers must check _state to tell them apart.
        return engine->clock().Time() - start;
    }
    // The level-3 lesson's step table.
    std::vector<StepRow<Level3>> Level3Rows(Level3& level);
    // Runs the level-3 lesson to the step by the table's conditions.
    void WalkLevel3To(Level3& level, Level3::State step);

    // The tutorial's funnel steps, in order.
    std::vector<std::string> FunnelTitles() {
        std::vector<std::string> titles;
        // Other funnel lines are left out: searching backwards from position 0 matches only titles
        // that begin with the prefix.
        for (const auto& line : ServiceRecords::Of(*engine).Lines(ServiceRecords::File::Funnel))
            if (const std::string title = line["title"]; title.rfind("TutorialStep", 0) == 0) titles.push_back(title);
        return titles;
    }
    std::vector<std::string> EventNames() {
        // Analytics lines without an event field are passed over, since reading the name from them
        // would fail.
        std::vector<std::string> names;
        for (const auto& line : ServiceRecords::Of(*engine).Lines(ServiceRecords::File::Analytics))
            if (line.contains("event")) names.push_back(line["event"]);
        return names;
    }
    // Expected titles are put together by the same function the analytics service offers, so the
    // tables need only the bare detail.
    static std::string Title(const std::string& detail) {
        return QuendarAnalytics::CombineEventWithDetail(QuendarAnalytics::Event::TutorialStep, detail);
    }
};

// The actions hold references to the fixture and the level, so the table must not outlive either.
// They look up the archer and the sword fighter only when they run, which matters because the
// archer does not exist when the table is made.
std::vector<StepRow<Level3>> VuzedivoTutorialTest::Level3Rows(Level3& level) {
    return {
        {&Level3::Begin, "at once", {}, 0, 0.1, &Level3::WaitABitBeforeShowingEnemyRunningIn,
         "tutorial_level3_WaitABitBeforeShowingEnemyRunningIn"},
        {&Level3::WaitABitBeforeShowingEnemyRunningIn, "t > 4", {}, 4, 4.2, &Level3::ScrollAndShowRizuvurevaBase,
         "tutorial_level3_ScrollAndShowRizuvurevaBase"},
        {&Level3::ScrollAndShowRizuvurevaBase, "t > 4.5", {}, 4.5, 4.7, &Level3::LetsBuildAnVuzedivo,
         "tutorial_level3_LetsBuildAnVuzedivo"},
        // The archer's button is offered from 1 s on.
        {&Level3::LetsBuildAnVuzedivo, "an archer queued from the HUD",
         [this] {
             // The wait belongs to the action, so the step is then expected to end within 0.1 s of
             // the order.
             RunSeconds(1.1);
             Hud::Instance(*engine)->BuildArcher();
         },
         0, 0.1, &Level3::WaitWhileBuildingVuzedivo, "tutorial_level3_WaitWhileBuildingVuzedivo"},
        {&Level3::WaitWhileBuildingVuzedivo, "a living archer", {}, 0, 20, &Level3::FocusOnVuzedivo,
         "tutorial_level3_FocusOnVuzedivo"},
        {&Level3::FocusOnVuzedivo, "t > 8", {}, 8, 8.2, &Level3::SelectTheVuzedivo, "tutorial_level3_SelectTheVuzedivo"},
        {&Level3::SelectTheVuzedivo, "the archer selected", [this, &level] { Input().TakeControlOf(*level._vuzedivo.Get()); },
         0, 0.1, &Level3::WaitUntilEnemyIsKilled, "tutorial_level3_WaitUntilEnemyIsKilled"},
        {&Level3::WaitUntilEnemyIsKilled, "the lone sword fighter dead",
         [&level] { level._enemy1->Kill(false, 1, false, nullptr); }, 0, 0.1, &Level3::DeselectVuzedivo,
         "tutorial_level3_DeselectVuzedivo"},
        {&Level3::DeselectVuzedivo, "no unit selected", [this] { Input().DeselectUnit(); }, 0, 0.1, &Level3::Finish,
         "tutorial_level3_Finish"},
        {&Level3::Finish, "t > 4", {}, 4, 4.2, &Level3::Finished, "tutorial_level3_Finished"},
    };
}

// Rows whose step is already behind are passed over, so this can be called again to go further. It
// only moves forward: asked for a step that has passed, it would walk on to the end. It reports no
// failure, so callers check the step where it matters.
void VuzedivoTutorialTest::WalkLevel3To(Level3& level, Level3::State step) {
    for (const auto& row : Level3Rows(level)) {
        if (level._state == step) return;
        // After StartLevel3 the first row is passed over here, as Begin has already run.
        if (level._state != row.step) continue;
        if (row.action) row.action();
        // The extra 0.1 s lets a step that ends right at its limit still go over.
        RunWhileIn(level, row.step, row.maxSeconds + 0.1);
    }
}

TEST_F(VuzedivoTutorialTest, TheLevel3LessonWalksItsStepsWithTheirFunnelDetails) {
    Level3& level = StartLevel3();
    const auto rows = Level3Rows(level);
    // Begin has run in the first fixed step.
    ASSERT_EQ(level._state, rows[0].next);
    EXPECT_EQ(FunnelTitles(), std::vector<std::string>{Title(rows[0].detail)});
    // The walk starts at the second row, since the first was checked above.
    for (std::size_t i = 1; i < rows.size(); ++i) {
        const auto& row = rows[i];
        SCOPED_TRACE(level.StateName() + ": " + row.condition);
        // A wrong step stops the test, because the actions of later rows rely on units that the
        // earlier steps bring in.
        ASSERT_EQ(level._state, row.step);
        if (row.action) row.action();
        // Running 0.1 s past the limit lets a late step show itself: with a limit of 4.2 the run
        // goes on to 4.3, and a change after 4.2 fails the check below.
        const double took = RunWhileIn(level, row.step, row.maxSeconds + 0.1);
        EXPECT_EQ(level._state, row.next);
        // With the slack, a step of 4 s passes from 3.95 s on.
        EXPECT_GE(took, row.minSeconds - kStepSlack);
        EXPECT_LE(took, row.maxSeconds);
        EXPECT_EQ(FunnelTitles().back(), Title(row.detail));
    }
    // One line for each row and no more, so no step reported itself twice.
    EXPECT_EQ(FunnelTitles().size(), rows.size());
    // After the lesson the battle is an ordinary one: the enemy's strategy runs and the player may act.
    EXPECT_FALSE(Enemy().IsAiDisabled);
    EXPECT_FALSE(level.isInRailsTutorial);
    EXPECT_TRUE(Input().isUnitSelectionEnabled);
    EXPECT_TRUE(Screen().attackButton.interactable);
}

// The strategy has two independent parts, whether the enemy may attack and whether it builds while
// it is not behind. The last row uses an unknown name, which falls back to the standard strategy.
TEST_F(VuzedivoTutorialTest, TheRemoteStrategyDecidesHowTheEnemyBuildsAndAttacks) {
    struct Case {
        const char* remote;
        Level3::Strategy strategy;
        bool attacks, buildsWhenAhead;
    };
    const Case cases[] = {
        {"Standard", Level3::Strategy::Standard, true, true},
        {"LessMilitary", Level3::Strategy::LessMilitary, true, false},
        {"NeverAttacks", Level3::Strategy::NeverAttacks, false, true},
        {"LessMilitaryAndNeverAttacks", Level3::Strategy::LessMilitaryAndNeverAttacks, false, false},
        {"Sneaky", Level3::Strategy::Standard, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.remote);
        // Each case needs a fresh engine, so the fixture is taken down and set up by hand. The
        // order keeps the pairs matched with the calls the framework makes around the test.
        TearDown();
        SetUp();
        RemoteConfig remote;
        remote.level3AiStrategy = c.remote;
        // The configuration has to be registered before the level starts, as that is when the
        // strategy is expected to be settled.
        RemoteConfig::Register(*engine, &remote);
        Level3& level = StartLevel3();
        EXPECT_EQ(level._strategy, c.strategy);
        const std::vector<std::string> events = EventNames();
        // The chosen strategy is reported once, under the name of the strategy in use: the unknown
        // name is reported as the standard one.
        EXPECT_EQ(std::count(events.begin(), events.end(), std::string("Level3Strategy") + Level3::StrategyName(c.strategy)), 1);
        EXPECT_EQ(level.EnemyAllowedToAttack(), c.attacks);
        // With 3 against 4 the enemy is behind, so the strategy makes no difference.
        Enemy().militaryPopulation = 3;
        Friendly().militaryPopulation = 4;
        EXPECT_TRUE(level.ShouldEnemyAiBuildUnits()) << "behind the player it always builds";
        // An even 3 against 3 already counts as not behind, and here the strategies with less
        // military stop building.
        Friendly().militaryPopulation = 3;
        EXPECT_EQ(level.ShouldEnemyAiBuildUnits(), c.buildsWhenAhead);
        // The configuration is a local of this round, so it is unregistered before it goes out of
        // scope.
        RemoteConfig::Register(*engine, nullptr);
    }
}

// Without a registered configuration the choice is still made and still reported.
TEST_F(VuzedivoTutorialTest, WithoutRemoteConfigurationTheStrategyStaysStandard) {
    Level3& level = StartLevel3();
    EXPECT_EQ(level._strategy, Level3::Strategy::Standard);
    const std::vector<std::string> events = EventNames();
    EXPECT_EQ(std::count(events.begin(), events.end(), "Level3StrategyStandard"), 1);
}

TEST_F(VuzedivoTutorialTest, TheBuildButtonsWorkWhileTheLessonSlowsTimeAndQueuingRestoresIt) {
    Level3& level = StartLevel3();
    WalkLevel3To(level, &Level3::LetsBuildAnVuzedivo);
    // This is long enough for the step to have slowed the clock, which the next check confirms
    // before the button is tried.
    RunSeconds(3.5);
    EXPECT_LT(engine->clock().TimeScale(), 0.5);
    EXPECT_TRUE(Hud::IsUnitBuildHudEnabled(*engine));
    Hud::Instance(*engine)->BuildArcher();
    EXPECT_EQ(Friendly().NumberOfUnitsInBuildQueue(Type::ARCHER), 1);
    // The limit is generous because game time crawls until the step notices the order.
    RunWhileIn(level, &Level3::LetsBuildAnVuzedivo, 60);
    EXPECT_EQ(level._state, &Level3::WaitWhileBuildingVuzedivo);
    // The normal speed has to come back with the order, or the archer would be trained in slow
    // motion.
    EXPECT_EQ(engine->clock().TimeScale(), 1);
}

TEST_F(VuzedivoTutorialTest, TheArcherTrainsTwiceAsFastWhileTheLessonWaitsForIt) {
    Level3& level = StartLevel3();
    WalkLevel3To(level, &Level3::WaitWhileBuildingVuzedivo);
    // Two frames let the step run and apply its settings.
    RunFrames(2);
    EXPECT_EQ(Friendly().BuildTimeModifier, 2);
    // While the lesson waits for the archer, the cancel on this build button is hidden. It is
    // shown again once the archer has arrived.
    EXPECT_FALSE(Screen().unitBuildButtons[2].cancelShown);
    RunWhileIn(level, &Level3::WaitWhileBuildingVuzedivo, 20);
    // The faster training must end with the step, or it would carry over into the rest of the
    // battle.
    EXPECT_EQ(Friendly().BuildTimeModifier, 1);
    EXPECT_TRUE(Screen().unitBuildButtons[2].cancelShown);
    ASSERT_NE(level._vuzedivo.Get(), nullptr);
    // The archer does not act on its own when it arrives, which leaves it to the player in the
    // steps that follow.
    EXPECT_TRUE(level._vuzedivo->IsAiDisabled());
}

TEST_F(VuzedivoTutorialTest, MinersCarryNoGoldWhileThePlayerShootsAndFiftyAfterTheShot) {
    Level3& level = StartLevel3();
    WalkLevel3To(level, &Level3::WaitUntilEnemyIsKilled);
    RunSeconds(2);
    std::vector<Miner*> miners;
    // Units that are not miners give null from the cast and are left out.
    for (Combatant* c : Friendly().units)
        if (auto* miner = dynamic_cast<Miner*>(AsUnit(c))) miners.push_back(miner);
    // Without a miner the loops below would pass without checking anything.
    ASSERT_FALSE(miners.empty());
    // Every step empties the bags: at most the swing since the last step is in one.
    const int friendlyGold = Friendly().Gold();
    for (int i = 0; i < 120; ++i) {
        RunFrames(1);
        // An ASSERT ends the test at the first overfull bag instead of repeating the failure for
        // the remaining frames.
        for (Miner* miner : miners) ASSERT_LE(miner->goldInBag, miner->amountMinedPerHit);
    }
    EXPECT_EQ(Friendly().Gold(), friendlyGold) << "no miner brought gold home";
    level._enemy1->Kill(false, 1, false, nullptr);
    RunWhileIn(level, &Level3::WaitUntilEnemyIsKilled, 0.1);
    EXPECT_EQ(level._state, &Level3::DeselectVuzedivo);
    // At least 50 rather than exactly 50, because a miner may already have swung again after the
    // bags were filled.
    for (Miner* miner : miners) EXPECT_GE(miner->goldInBag, 50);
}

TEST_F(VuzedivoTutorialTest, OnlyTheArcherCanBeTakenWhileTheLessonAsksForIt) {
    Level3& level = StartLevel3();
    WalkLevel3To(level, &Level3::SelectTheVuzedivo);
    RunFrames(2);
    Unit* miner = LessonHud::FirstOfKind(Friendly(), Type::MINER);
    ASSERT_NE(miner, nullptr);
    EXPECT_FALSE(miner->IsSelectable());
    EXPECT_TRUE(level._vuzedivo->IsSelectable());
    // The search starts at the miner's own position, so the miner would be the answer if it could
    // be selected.
    EXPECT_NE(Input().NearestSelectableUnit(miner->Position()), miner);
    // Taken anyway, it is let go at once.
    Input().TakeControlOf(*miner);
    // The wrong choice is dropped within two frames, and the check after it shows that it did not
    // count as the archer being selected.
    RunFrames(2);
    EXPECT_EQ(Input().UnitSelected(), nullptr);
    EXPECT_EQ(level._state, &Level3::SelectTheVuzedivo);
    Input().TakeControlOf(*level._vuzedivo.Get());
    RunFrames(2);
    EXPECT_EQ(level._state, &Level3::WaitUntilEnemyIsKilled);
    // The limit on selection ends with the step, so the other units can be chosen again.
    EXPECT_TRUE(miner->IsSelectable());
}

// The ten seconds count from the start of the shooting step, not from the start of the level. The
// two runs add up to 10.2 s and so fall on either side of the limit.
TEST_F(VuzedivoTutorialTest, TheSkipButtonIsOfferedFromTenSecondsIntoTheShootingUntilTheShot) {
    Level3& level = StartLevel3();
    EXPECT_FALSE(LessonHud::IsShown(Screen().skipTutorialButton));
    WalkLevel3To(level, &Level3::WaitUntilEnemyIsKilled);
    RunSeconds(9.8);
    EXPECT_FALSE(LessonHud::IsShown(Screen().skipTutorialButton));
    RunSeconds(0.4);
    EXPECT_TRUE(LessonHud::IsShown(Screen().skipTutorialButton));
    // Killing the fighter ends the step, and the offer must go with it.
    level._enemy1->Kill(false, 1, false, nullptr);
    RunFrames(3);
    EXPECT_EQ(level._state, &Level3::DeselectVuzedivo);
    EXPECT_FALSE(LessonHud::IsShown(Screen().skipTutorialButton));
}

TEST_F(VuzedivoTutorialTest, AchievementsUnlockOnlyDuringTheLastStep) {
    Level3& level = StartLevel3();
    // The steps have to be listed in the lesson's order, because the walk goes on from where the
    // last one stopped.
    for (Level3::State step : {&Level3::WaitABitBeforeShowingEnemyRunningIn, &Level3::SelectTheVuzedivo,
                               &Level3::DeselectVuzedivo}) {
        WalkLevel3To(level, step);
        EXPECT_FALSE(level.CanActivateAchievements()) << level.StateName();
    }
    WalkLevel3To(level, &Level3::Finish);
    EXPECT_TRUE(level.CanActivateAchievements());
    // Five seconds covers the 4 s that the last step takes.
    RunWhileIn(level, &Level3::Finish, 5);
    EXPECT_EQ(level._state, &Level3::Finished);
    EXPECT_FALSE(level.CanActivateAchievements());
}

// Skipping goes straight to Finished and never enters Finish, the one step in which achievements
// can unlock. It must still report the end of the lesson and release the enemy's strategy and the
// controls.
TEST_F(VuzedivoTutorialTest, ASkipCompletesTheLessonAndNoAchievementUnlocksAfterIt) {
    Level3& level = StartLevel3();
    WalkLevel3To(level, &Level3::ScrollAndShowRizuvurevaBase);
    level.SkipTutorial();
    EXPECT_EQ(level._state, &Level3::Finished);
    EXPECT_EQ(FunnelTitles().back(), Title("tutorial_level3_Finished"));
    EXPECT_FALSE(level.CanActivateAchievements());
    EXPECT_FALSE(Enemy().IsAiDisabled);
    EXPECT_FALSE(level._enemy1->IsAiDisabled()) << "the lone sword fighter fights on";
    EXPECT_FALSE(level.isInRailsTutorial);
    // Another second of play shows that no step takes over again after the skip.
    RunSeconds(1);
    EXPECT_EQ(level._state, &Level3::Finished);
}

// ---- The stand-alone lesson ----

TEST_F(VuzedivoTutorialTest, TheStandAloneLessonWalksItsStepsAndEndsWithAWinOnTheWayToTheArmory) {
    using L = VuzedivoTutorial;
    // The battle has already run one frame when this returns.
    L& level = StartLesson();
    // The units checked next are the ones Begin brings in, so a lesson still in Begin would make
    // those checks meaningless.
    ASSERT_EQ(level._state, &L::ShowEnemy) << "Begin runs in the first frame";
    ASSERT_NE(level._vuzedivo.Get(), nullptr);
    ASSERT_NE(level._enemy1.Get(), nullptr);
    EXPECT_TRUE(controller().HasStarted()) << "the lesson starts the battle itself";
    EXPECT_EQ(Input().UnitSelected(), level._vuzedivo.Get());
    // The lesson hides the panels it has no use for, as the archer is already there and nothing is
    // to be bought.
    EXPECT_FALSE(LessonHud::IsShown(Screen().leftHudPanel));
    EXPECT_FALSE(LessonHud::IsShown(Screen().economyHudPanel));
    // The details are empty because this lesson reports no funnel steps, which is checked after
    // the loop.
    const StepRow<L> rows[] = {
        {&L::ShowEnemy, "t > 1", {}, 1, 1.1, &L::WaitABitWhileReadingInstructions, ""},
        {&L::WaitABitWhileReadingInstructions, "t > 2", {}, 2, 2.1, &L::WaitABitBeforeShowingHand, ""},
        {&L::WaitABitBeforeShowingHand, "t > 2", {}, 2, 2.1, &L::WaitUntilEnemyIsKilled, ""},
        {&L::WaitUntilEnemyIsKilled, "the sword fighter dead",
         [&level] { level._enemy1->Kill(false, 1, false, nullptr); }, 0, 0.1, &L::Finish, ""},
    };
    for (const StepRow<L>& row : rows) {
        SCOPED_TRACE(row.condition);
        // A step out of place stops the test before an action is applied to it.
        ASSERT_EQ(level._state, row.step);
        if (row.action) row.action();
        const double took = RunWhileIn(level, row.step, row.maxSeconds + 0.1);
        EXPECT_EQ(level._state, row.next);
        EXPECT_GE(took, row.minSeconds - kStepSlack);
        EXPECT_LE(took, row.maxSeconds);
    }
    EXPECT_TRUE(FunnelTitles().empty()) << "the stand-alone lesson reports no tutorial steps";
    EXPECT_TRUE(LessonHud::IsShown(Screen().tutorialMessage));
    // The last step has only just begun. The win is expected about 3 s into it, so 2.9 s is still
    // too early and 3.1 s is enough.
    RunSeconds(2.9);
    EXPECT_EQ(controller().WinningTeam(), nullptr);
    RunSeconds(0.2);
    EXPECT_EQ(controller().WinningTeam(), &Friendly());
    // The loading screen must exist before the requested scene is read from it.
    ASSERT_NE(LoadingScreen::Instance(*engine), nullptr);
    EXPECT_EQ(LoadingScreen::Instance(*engine)->RequestedScene(), "Armory");
    const std::vector<std::string> events = EventNames();
    EXPECT_EQ(std::count(events.begin(), events.end(), "LoadScene"), 1) << "one request, however often the step asks";
}

// The lesson takes the archer back within a frame of its being let go, so the player always has
// the one unit the lesson is about.
TEST_F(VuzedivoTutorialTest, TheStandAloneLessonsArcherCannotBeLetGo) {
    VuzedivoTutorial& level = StartLesson();
    RunSeconds(0.5);
    Input().DeselectUnit();
    RunFrames(1);
    EXPECT_EQ(Input().UnitSelected(), level._vuzedivo.Get());
}

TEST_F(VuzedivoTutorialTest, TheStandAloneLessonsSkipIsOfferedFromTenSecondsAndLeavesAsWon) {
    VuzedivoTutorial& level = StartLesson();
    // The three limits of 2, 3 and 3 s are each longer than the step they cover, so the lesson
    // reaches the shooting step and its ten seconds start there.
    RunWhileIn(level, &VuzedivoTutorial::ShowEnemy, 2);
    RunWhileIn(level, &VuzedivoTutorial::WaitABitWhileReadingInstructions, 3);
    RunWhileIn(level, &VuzedivoTutorial::WaitABitBeforeShowingHand, 3);
    RunSeconds(9.8);
    EXPECT_FALSE(LessonHud::IsShown(Screen().skipTutorialButton));
    RunSeconds(0.4);
    EXPECT_TRUE(LessonHud::IsShown(Screen().skipTutorialButton));
    level.SkipTutorial();
    // No frame runs after the skip, so the win and the scene request must both come from
    // SkipTutorial itself and not from a later step.
    EXPECT_EQ(controller().WinningTeam(), &Friendly());
    EXPECT_EQ(LoadingScreen::Instance(*engine)->RequestedScene(), "Armory");
}

}  // namespace
}  // namespace quendar::testing

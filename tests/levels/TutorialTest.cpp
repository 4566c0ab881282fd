// The first level's lesson on its shipped template: its steps in order, each
// holding until the player has done what it asks and then moving on with its
// funnel step; the skip button; and the rules it keeps for the whole battle.
#include <gtest/gtest.h>

#include "battle/BattleScreen.h"
#include "battle/UserInterface.h"
#include "levels/Tutorial.h"
#include "platform/store/PreferenceStore.h"
#include "platform/store/Preferences.h"
#include "tests/levels/LessonFixture.h"
#include "units/Miner.h"
#include "units/Statue.h"
#include "units/UnitList.h"

namespace quendar::testing {
namespace {

// The tests play the first level through the same calls the player's actions lead to, such as
// buying, selecting and giving orders, and then read the lesson's step by name. Start must run
// before Step, because it loads the level and keeps the pointer that Step follows. Where a step
// waits for an amount of gold or a number of losses, the test writes the figure into the team
// instead of playing it out.
class TutorialTest : public LessonFixture {
protected:
    Tutorial& Start() {
        Tutorial& lesson = StartLevel<Tutorial>("Level1");
        lesson_ = &lesson;
        return lesson;
    }
    // Call this only after Start, since the pointer is null until then.
    std::string Step() const { return lesson_->StateName(); }
    // Returns the first living unit of the kind in the team's own order, or null when there is
    // none. The dead are skipped because they may still be in the list.
    Combatant* FirstOf(Team& team, UnitType kind) {
        for (Combatant* unit : team.units)
            if (unit->type == kind && !unit->IsDead()) return unit;
        return nullptr;
    }
    UserInterface& Input() { return *UserInterface::Instance(*engine); }

    Tutorial* lesson_ = nullptr;
};

TEST_F(TutorialTest, EachStepHoldsUntilThePlayerActsThenMovesOnWithItsFunnelStep) {
    Tutorial& lesson = Start();
    // Starting the level already reports one detail, before any row is walked.
    EXPECT_EQ(Details(), std::vector<std::string>{"tutorial_start"});
    auto build = [this](UnitType kind) { Friendly().BuildUnit(kind, true, nullptr, nullptr); };
    // Each row names a step, what the player does in it (null when the step passes by itself), the
    // step that follows and its funnel detail. The actions run only when their row is reached, so
    // the miner is looked up after an earlier row has built it. Gold goes from 50 to 101 between
    // the rows to end the mining step.
    const std::vector<Row> rows = {
        {"Begin", nullptr, "BuildMiner", "tutorial_build_miner"},
        // As if bought: what is left of the starting gold is below what ends the mining lesson.
        {"BuildMiner", [&] { Friendly().SetGold(50); build(UnitType::MINER); }, "SelectMiner",
         "tutorial_select_miner", 2},
        {"SelectMiner", [&] { Input().SetUnitSelected(FirstOf(Friendly(), UnitType::MINER)); }, "MineGold",
         "tutorial_mine_gold", 3},
        {"MineGold", [&] { Friendly().SetGold(101); }, "DeselectMiner", "tutorial_deselect_miner", 0.5},
        {"DeselectMiner", [&] { Input().DeselectUnit(); }, "BuildTwoRizuvureva", "tutorial_build_rizuvureva", 2},
        {"BuildTwoRizuvureva", [&] { build(UnitType::RIZUVUREVA); build(UnitType::RIZUVUREVA); }, "Attack",
         "tutorial_attack", 2},
        {"Attack", [&] { Friendly().Attack(); }, "SwipeToMoveScreenAndLookAtEnemyCastle", "tutorial_swipe", 7},
        // Without a swipe the view moves on by itself after 8 s.
        {"SwipeToMoveScreenAndLookAtEnemyCastle", nullptr, "KillTheStatue", "tutorial_kill_statue", 6},
        {"KillTheStatue", nullptr, "WaitToShowTipForBuildingUnits", "", 4},
        {"WaitToShowTipForBuildingUnits", [&] { Friendly().unitsLost = 2; }, "HideBolsterArmyMessage", ""},
        {"HideBolsterArmyMessage", nullptr, "TipDefend", "tutorial_tip_defend", 3},
        {"TipDefend", [&] { Friendly().Defend(); }, "HideDefend", "", 2},
        {"HideDefend", nullptr, "PrepareToFinish", ""},
        {"PrepareToFinish", nullptr, "Finish", "tutorial_finish"},
    };
    Walk(rows, [this] { return Step(); });
    EXPECT_FALSE(lesson.isInRailsTutorial);
    // The lesson leaves this mark when it has been walked through, and the skip button depends on
    // it the next time.
    EXPECT_EQ(platform::Preferences(*engine).GetInt(Tutorial::kSeenKey), 1);
}

TEST_F(TutorialTest, TheLessonSetsTheHudUpAndTheMinerForThreeSwings) {
    Tutorial& lesson = Start();
    RunFrames(3);
    BattleScreen& hud = *BattleScreen::Instance(*engine);
    EXPECT_TRUE(lesson.isInRailsTutorial);
    // The second build button is the Rizuvureva's.
    EXPECT_FALSE(hud.unitBuildButtons[1].enabled) << "the Rizuvureva waits for its step";
    EXPECT_FALSE(hud.attackButton.interactable || hud.defendButton.interactable || hud.garrisonButton.interactable);
    // With both statues unpaid, gold does not come in by itself while the lesson is counting on
    // the player to mine it.
    EXPECT_FALSE(AsUnit<Statue>(Friendly().statue)->isPassiveIncomeEnabled);
    EXPECT_FALSE(AsUnit<Statue>(Enemy().statue)->isPassiveIncomeEnabled);
    // The seen mark has not been set in this test, so this counts as the first time through.
    EXPECT_FALSE(hud.skipTutorialButton->activeSelf()) << "offered only after a first time through";

    Friendly().SetGold(50);
    Friendly().BuildUnit(UnitType::MINER, true, nullptr, nullptr);
    RunUntilStepChanges([this] { return Step(); }, 2);
    auto* miner = AsUnit<Miner>(FirstOf(Friendly(), UnitType::MINER));
    ASSERT_NE(miner, nullptr);
    EXPECT_NEAR(miner->transform().Position().x, Friendly().WallX() - 3, 0.2) << "behind the wall";
    // The rate is read before the miner is selected, because the mining step changes it.
    const int perHit = miner->amountMinedPerHit;
    Input().SetUnitSelected(miner);
    RunUntilStepChanges([this] { return Step(); }, 2);
    // A third of the bag plus one fills it in three swings even when the division rounds down: a
    // bag of 100 would give 34 a swing and 102 in three.
    EXPECT_EQ(miner->amountMinedPerHit, miner->bagSize / 3 + 1);
    // Let go in the mining step, the miner is taken under control again.
    Input().DeselectUnit();
    RunFrames(3);
    EXPECT_EQ(Input().UnitSelected(), miner);
    // Reaching 101 ends the mining step, which is where the changed rate must be undone.
    Friendly().SetGold(101);
    RunUntilStepChanges([this] { return Step(); }, 2);
    EXPECT_EQ(miner->amountMinedPerHit, perHit) << "the miner's own rate comes back";
}

TEST_F(TutorialTest, TheSkipButtonIsOfferedTheSecondTimeAndGoesOnceTheGoldIsSpent) {
    // The mark is set before the level starts, as if the player had been through the lesson
    // before.
    platform::Preferences(*engine).SetInt(Tutorial::kSeenKey, 1);
    Start();
    RunFrames(3);
    BattleScreen& hud = *BattleScreen::Instance(*engine);
    EXPECT_TRUE(hud.skipTutorialButton->activeSelf());
    // Writing the gold stands in for a purchase, and at 149 the offer is withdrawn.
    Friendly().SetGold(149);
    RunFrames(3);
    EXPECT_FALSE(hud.skipTutorialButton->activeSelf());
}

// Skipping jumps from an early step straight to the last one, so it has to hand out the units and
// free the controls that the steps in between would have dealt with.
TEST_F(TutorialTest, SkippingGivesBothSidesTheirArmiesAndEndsTheLesson) {
    Tutorial& lesson = Start();
    RunFrames(3);
    // The player has bought nothing yet at this step, so the units counted below do not come from
    // playing the lesson.
    ASSERT_EQ(Step(), "BuildMiner");
    lesson.SkipTutorial();
    EXPECT_EQ(Step(), "Finish");
    EXPECT_FALSE(lesson.isInRailsTutorial);
    EXPECT_EQ(Details().back(), "tutorial_skip");
    EXPECT_EQ(Friendly().NumberOfUnitsOfType(UnitType::MINER), 2);
    EXPECT_EQ(Friendly().NumberOfUnitsOfType(UnitType::RIZUVUREVA), 2);
    EXPECT_EQ(Enemy().NumberOfUnitsOfType(UnitType::ARCHER), 1);
    BattleScreen& hud = *BattleScreen::Instance(*engine);
    // All three orders must work again, or the player would be left in a battle without controls.
    EXPECT_TRUE(hud.attackButton.interactable && hud.defendButton.interactable && hud.garrisonButton.interactable);
    EXPECT_FALSE(AsUnit<Statue>(Friendly().statue)->isPassiveIncomeEnabled) << "the statues stay unpaid";
}

TEST_F(TutorialTest, TheEnemyKeepsNoGoldWhileItHasAnArmy) {
    Start();
    RunFrames(3);
    // Two units give the enemy the army that the rule depends on.
    for (int i = 0; i < 2; ++i) Enemy().BuildUnit(UnitType::RIZUVUREVA, true, nullptr, nullptr);
    Enemy().SetGold(500);
    RunFrames(3);
    // This checks the condition first: without an army, the empty purse below would prove nothing.
    // More than two is accepted, as the level may add units of its own.
    EXPECT_GE(Enemy().militaryPopulation, 2);
    EXPECT_EQ(Enemy().Gold(), 0);
}

}  // namespace
}  // namespace quendar::testing

/*
 * Checks where a team places its units, what line its stance chooses, and how its update loop
 * copes with units that come, go or change places while it runs. Each test fills formation groups
 * by hand, then either asks for a placement at a given x or runs the team's update, and reads the
 * result from each unit's AI: its row, column and waypoint. Two teams face each other with
 * opposite directions, so forward is a growing x for the friendly one and a falling x for the
 * enemy. They must be linked before an attack line can be asked for.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <vector>

#include "ai/Ai.h"
#include "battle/BattlefieldPresenter.h"
#include "battle/Formation.h"
#include "battle/Team.h"
#include "levels/Level.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "units/Statue.h"
#include "units/Unit.h"

using namespace quendar;

namespace {

constexpr float kTop = BattlefieldPresenter::BattlefieldTop;
constexpr float kBottom = BattlefieldPresenter::BattlefieldBottom;
// Every army's groups behind the generals' place start one gap further back.
constexpr float kGeneralsGap = Formation::ROW_GAP;

// Two linked teams on a field from -30 to 30, without a battle scene around them.
class TeamFormationTest : public ::testing::Test {
protected:
    void SetUp() override {
        friendly = MakeTeam(-30, -28.3f, 1, friendlyVariables);
        enemy = MakeTeam(30, 28.3f, -1, enemyVariables);
        // Linked only once both exist; each team holds a plain pointer to the other, and the
        // fixture owns both.
        friendly->enemyTeam = enemy.get();
        enemy->enemyTeam = friendly.get();
    }

    std::unique_ptr<Team> MakeTeam(float castleX, float wallX, int direction, Level::TeamVariables& variables) {
        platform::GameObject* castle = engine.CreateObject("Castle");
        castle->transform().SetLocalPosition({castleX, -1, 0});
        platform::GameObject* wall = engine.CreateObject("Wall");
        wall->transform().SetLocalPosition({wallX, -3.5f, -1});
        // No statue is given, so the team begins with no units but those a test adds.
        return std::make_unique<Team>(castle, wall, direction, nullptr, variables);
    }

    // A unit of the team, in its formation group, with a fresh AI.
    Unit* Join(Team& team, Unit::Type type, Formation::Group group) {
        auto* unit = engine.CreateObject("Unit")->AddComponent<Unit>();
        unit->type = type;
        unit->formationGroup = group;
        unit->team = &team;
        unit->ai = std::make_unique<Ai>(*unit);
        // A unit must be in both lists: the update loop runs over the team's units, while places
        // are dealt out from the formation groups.
        team.units.push_back(unit);
        team.formations[group].Add(unit);
        return unit;
    }

    // How far a unit at this height stands forward of its column. Tests add it to the column's x
    // to get the expected waypoint, so they do not depend on the slant's own formula.
    static float Slant(const Team& team, float y) { return team.GetXOffsetFromY(0, y, nullptr); }

    // Declared first and so destroyed last: the teams go before the level variables and the engine
    // objects they were built with.
    platform::Engine engine;
    Level::TeamVariables friendlyVariables, enemyVariables;
    std::unique_ptr<Team> friendly, enemy;
};

TEST_F(TeamFormationTest, RowHeightsShareTheBandEqually) {
    // A row stands in the middle of its share of the band: row 0 of 4 at 0.5 / 4 = 0.125, row 3 at
    // 3.5 / 4 = 0.875, and a lone row at one half.
    EXPECT_FLOAT_EQ(Team::GetYPositionFromRow(0, 4), kTop + (kBottom - kTop) * 0.125f);
    EXPECT_FLOAT_EQ(Team::GetYPositionFromRow(3, 4), kTop + (kBottom - kTop) * 0.875f);
    EXPECT_FLOAT_EQ(Team::GetYPositionFromRow(0, 1), (kTop + kBottom) / 2);
    // The top row stands furthest forward, the bottom line not at all.
    EXPECT_FLOAT_EQ(Slant(*friendly, kTop), 2);
    EXPECT_FLOAT_EQ(Slant(*friendly, kBottom), 0);
    EXPECT_FLOAT_EQ(Slant(*enemy, kTop), -2);
}

TEST_F(TeamFormationTest, AGroupOfFiveHasTwoColumnsAndItsLastUnitStandsMidBand) {
    std::vector<Unit*> units;
    for (int i = 0; i < 5; ++i) units.push_back(Join(*friendly, Unit::Type::RIZUVUREVA, Formation::Group::MEELEE));
    // The first argument is the x of the formation's front, here 0, so the waypoints below are
    // plain distances back from it.
    friendly->MoveInFormation(0, false, false);

    // A column holds four units, so slots 0 to 3 fill column 0 from the top row down.
    for (int row = 0; row < 4; ++row) {
        const UnitAi& ai = *units[row]->ai;
        EXPECT_EQ(ai.rowInFormation, row);
        EXPECT_EQ(ai.colInFormation, 0);
        EXPECT_EQ(ai.unitsInColumn, 4);
        EXPECT_FLOAT_EQ(ai.formationY, Team::GetYPositionFromRow(row, 4));
        // The generals' gap is taken off even though this army has no general.
        EXPECT_FLOAT_EQ(ai.waypoint.x, -kGeneralsGap + Slant(*friendly, ai.formationY));
        // The front column has nobody ahead of it to follow.
        EXPECT_FALSE(ai.unitToFollowInFormation);
    }
    const UnitAi& last = *units[4]->ai;
    EXPECT_EQ(last.colInFormation, 1);
    // Rows are shared out by the units really in the column: a lone fifth unit is row 0 of 1 and
    // stands mid-band, not at the height of the unit it follows.
    EXPECT_EQ(last.unitsInColumn, 1);
    EXPECT_FLOAT_EQ(last.formationY, (kTop + kBottom) / 2);
    EXPECT_FLOAT_EQ(last.waypoint.x, -kGeneralsGap - 1 + Slant(*friendly, last.formationY));
    // The unit to follow is the one in the same row of the column ahead, here slot 0.
    EXPECT_EQ(last.unitToFollowInFormation.Get(), units[0]);
}

TEST_F(TeamFormationTest, RowLeadersAreTheFirstUnitsPlacedInEachRow) {
    std::vector<Unit*> units;
    for (int i = 0; i < 6; ++i) units.push_back(Join(*friendly, Unit::Type::RIZUVUREVA, Formation::Group::MEELEE));
    friendly->MoveInFormation(0, false, false);
    // Slots 4 and 5 are also in rows 0 and 1, but one column back, so they do not replace the
    // leaders already set.
    EXPECT_EQ(friendly->rowLeaders[0], units[0]);
    EXPECT_EQ(friendly->rowLeaders[1], units[1]);
    EXPECT_TRUE(units[0]->ai->isAtFrontOfFormation);
    EXPECT_FALSE(units[4]->ai->isAtFrontOfFormation);
}

TEST_F(TeamFormationTest, GiantsLeadNoRow) {
    Unit* giant = Join(*friendly, Unit::Type::GIANT, Formation::Group::GIANTS);
    Unit* soldier = Join(*friendly, Unit::Type::RIZUVUREVA, Formation::Group::MEELEE);
    friendly->MoveInFormation(0, false, false);
    // The giant is placed first, in row 0, yet the leader is the soldier behind it. Both still
    // count as standing at the front.
    EXPECT_EQ(friendly->rowLeaders[0], soldier);
    EXPECT_TRUE(giant->ai->isAtFrontOfFormation);
    EXPECT_TRUE(soldier->ai->isAtFrontOfFormation);
}

TEST_F(TeamFormationTest, EverythingAfterAGeneralStandsFurtherBack) {
    Join(*friendly, Unit::Type::RIZUVUREVA_GENERAL, Formation::Group::GENERALS);
    Unit* soldier = Join(*friendly, Unit::Type::RIZUVUREVA, Formation::Group::MEELEE);
    Unit* archer = Join(*friendly, Unit::Type::ARCHER, Formation::Group::ARCHERS);
    friendly->MoveInFormation(10, false, false);

    // The generals' group takes one column and the extra gap; then 2 further back.
    const float soldierStart = 10 - (Formation::ROW_GAP + kGeneralsGap);
    EXPECT_FLOAT_EQ(soldier->ai->waypoint.x, soldierStart - 2 + Slant(*friendly, soldier->ai->formationY));
    const float archerStart = soldierStart - Formation::ROW_GAP;
    EXPECT_FLOAT_EQ(archer->ai->waypoint.x, archerStart - 2 + Slant(*friendly, archer->ai->formationY));
    // Columns are counted on from group to group: the general has column 0, the soldier 1 and the
    // archer 2.
    EXPECT_EQ(soldier->ai->colInFormation, 1);
    EXPECT_EQ(archer->ai->colInFormation, 2);
}

TEST_F(TeamFormationTest, InGarrisonGiantsStayOutsideAndTheRestGoBehindTheWall) {
    Unit* giant = Join(*friendly, Unit::Type::GIANT, Formation::Group::GIANTS);
    Unit* soldier = Join(*friendly, Unit::Type::RIZUVUREVA, Formation::Group::MEELEE);
    EXPECT_TRUE(friendly->Garrison());
    EXPECT_FALSE(giant->isGarrisoned);
    EXPECT_TRUE(soldier->isGarrisoned);
    // Giants are too far forward to be garrisoned: their line is 15 ahead of the castle, at x -15
    // before the slant.
    EXPECT_FLOAT_EQ(giant->ai->waypoint.x, -30 + 15 + Slant(*friendly, giant->ai->formationY));
    // Everyone else lines up from 1 behind the castle, behind the giants' column.
    EXPECT_FLOAT_EQ(soldier->ai->waypoint.x,
                    -31 - kGeneralsGap - Formation::ROW_GAP + Slant(*friendly, soldier->ai->formationY));
    // Leaving the garrison for another stance must also clear the flag on each unit.
    EXPECT_TRUE(friendly->Defend());
    EXPECT_FALSE(soldier->isGarrisoned);
}

TEST_F(TeamFormationTest, TheDefendLineStandsAheadOfTheCastle) {
    // The distance is measured along the team's direction, so the two lines mirror each other at x
    // -13.5 and 13.5.
    EXPECT_FLOAT_EQ(friendly->GetDefendPositionX(), -30 + 16.5f);
    EXPECT_FLOAT_EQ(enemy->GetDefendPositionX(), 30 - 16.5f);
    // With no order given yet, the formation already stands on the defend line.
    EXPECT_FLOAT_EQ(friendly->GetFormationPositionX(), friendly->GetDefendPositionX());
}

TEST_F(TeamFormationTest, AnAttackAimsAtTheEnemyArmyOrJustBeforeItsWall) {
    // The attack line is read from the enemy's average position, which the loop sets by hand; no
    // update runs in between to work it out again.
    friendly->Attack();
    const struct {
        float enemyAverage;
        float line;
    } cases[] = {
        {0, 0},               // the army stands out in the field
        {20.29f, 20.29f},     // just over 8 from its wall
        {20.31f, 28.3f - 4},  // within 8 of its wall
        {29, 28.3f - 4},      // behind its wall
    };
    for (const auto& c : cases) {
        // The enemy's wall is at 28.3, so the rule changes at 28.3 - 8 = 20.3. The cases 20.29 and
        // 20.31 lie on either side of it; from there on the line stays at 24.3, 4 before the wall.
        enemy->averageMilitaryPositionX = c.enemyAverage;
        EXPECT_FLOAT_EQ(friendly->GetFormationPositionX(), c.line) << "enemy average " << c.enemyAverage;
    }
}

TEST_F(TeamFormationTest, AttackTwiceRaisesOneStanceEventAndAnswersTrueThenFalse) {
    int raised = 0;
    const int handle = friendly->OnStanceChanged.Subscribe([&raised] { ++raised; });
    EXPECT_TRUE(friendly->Attack());
    // Repeating the current stance changes nothing, so it answers false and raises no event.
    EXPECT_FALSE(friendly->Attack());
    EXPECT_EQ(raised, 1);
    EXPECT_EQ(friendly->stance, Team::Stance::ATTACK);
    friendly->OnStanceChanged.Unsubscribe(handle);
    // The stance does change here, but the handler is gone and the count stays at 1.
    EXPECT_TRUE(friendly->Defend());
    EXPECT_EQ(raised, 1);
}

// An AI that counts its steps and may act during one.
struct CountingAi : Ai {
    using Ai::Ai;
    // Does not call the base step, so a unit with this AI stays passive and the count shows only
    // how often the loop reached it.
    void Update() override {
        ++steps;
        if (onStep) onStep();
    }
    int steps = 0;
    std::function<void()> onStep;
};

// The unit owns the AI. The returned pointer is good only as long as the unit lives and keeps this
// AI.
CountingAi* GiveCountingAi(Unit* unit) {
    auto ai = std::make_unique<CountingAi>(*unit);
    CountingAi* raw = ai.get();
    unit->ai = std::move(ai);
    return raw;
}

TEST_F(TeamFormationTest, TheUnitLoopRunsEachUnitOnceWhenOneDiesOrIsSummonedDuringIt) {
    // The first unit's step removes the second unit and adds a third.
    const auto counting = GiveCountingAi;
    Unit* first = Join(*friendly, Unit::Type::MINION, Formation::Group::MEELEE);
    Unit* second = Join(*friendly, Unit::Type::RIZUVUREVA, Formation::Group::MEELEE);
    Unit* third = Join(*friendly, Unit::Type::ARCHER, Formation::Group::ARCHERS);
    Unit* summoned = engine.CreateObject("Summoned")->AddComponent<Unit>();
    summoned->type = Unit::Type::MINION;
    CountingAi* firstAi = counting(first);
    CountingAi* secondAi = counting(second);
    CountingAi* thirdAi = counting(third);
    CountingAi* summonedAi = counting(summoned);
    firstAi->onStep = [&] {
        friendly->RemoveUnit(second);
        // Inserting at the front moves every later unit up one place, so a loop that walked the
        // live list by index would meet the same unit twice.
        friendly->units.insert(friendly->units.begin(), summoned);
        firstAi->onStep = nullptr;
    };
    friendly->Update();
    EXPECT_EQ(firstAi->steps, 1);
    // Removed before its turn came, so it must not be run, although it was in the list when the
    // update began.
    EXPECT_EQ(secondAi->steps, 0);
    EXPECT_EQ(thirdAi->steps, 1);
    // A unit added during the loop waits for the next update, wherever in the list it was put.
    EXPECT_EQ(summonedAi->steps, 0);
    friendly->Update();
    EXPECT_EQ(summonedAi->steps, 1);
}

TEST_F(TeamFormationTest, AStatueDestroyedDuringTheUnitLoopIsNotRunAndLeavesTheList) {
    Unit* first = Join(*friendly, Unit::Type::MINION, Formation::Group::MEELEE);
    auto* statue = engine.CreateObject("Statue")->AddComponent<Statue>();
    statue->type = Unit::Type::STATUE;
    statue->team = friendly.get();
    friendly->units.push_back(statue);
    CountingAi* firstAi = GiveCountingAi(first);
    CountingAi* statueAi = GiveCountingAi(statue);
    // Killing takes the statue off the team's list while the loop still has it ahead, so the loop
    // must notice this before running it.
    firstAi->onStep = [&] { statue->Kill(false, 1, false, nullptr); };
    friendly->Update();
    EXPECT_EQ(firstAi->steps, 1);
    EXPECT_EQ(statueAi->steps, 0);
    EXPECT_EQ(std::count(friendly->units.begin(), friendly->units.end(), statue), 0);
}

TEST_F(TeamFormationTest, AShieldTakesTheSwordsPlaceOnceAndKeepsIt) {
    Unit* sword = Join(*friendly, Unit::Type::RIZUVUREVA, Formation::Group::MEELEE);
    for (int i = 0; i < 3; ++i) Join(*friendly, Unit::Type::RIZUVUREVA, Formation::Group::MEELEE);
    Unit* shield = Join(*friendly, Unit::Type::RIZUVUREVA, Formation::Group::MEELEE);
    shield->type = Unit::Type::ZIVIZUVU;  // joined as a sword, so it stands behind in slot 4
    // The sword stands 5 ahead of the shield, so a swap by position alone would put it back in
    // front.
    sword->transform().SetLocalPosition({5, -3, 0});
    shield->transform().SetLocalPosition({0, -3, 0});
    const auto& slots = friendly->formations[Formation::Group::MEELEE].units;
    // Several steps are run because two swap rules working against each other would change the
    // places back on every other step.
    for (int step = 0; step < 4; ++step) {
        friendly->Update();
        EXPECT_EQ(slots[0], shield) << "step " << step;
        EXPECT_EQ(slots[4], sword) << "step " << step;
    }
}

TEST_F(TeamFormationTest, TheFormationSwapsAUnitThatGotAheadOfTheOneInFront) {
    std::vector<Unit*> units;
    for (int i = 0; i < 5; ++i) units.push_back(Join(*friendly, Unit::Type::ARCHER, Formation::Group::ARCHERS));
    units[0]->transform().SetLocalPosition({0, -3, 0});
    // Slot 4 is right behind slot 0 in the same row, and x 1 is ahead of x 0 for the friendly
    // team, so one update must exchange them.
    units[4]->transform().SetLocalPosition({1, -3, 0});
    friendly->Update();
    const auto& slots = friendly->formations[Formation::Group::ARCHERS].units;
    EXPECT_EQ(slots[0], units[4]);
    EXPECT_EQ(slots[4], units[0]);
}

}  // namespace

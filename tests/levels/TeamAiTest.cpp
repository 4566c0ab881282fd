// The computer side's strategy on the real battle: its stance decision around
// every threshold, and what it buys against the targets and the difficulty.
#include <gtest/gtest.h>

#include "levels/TeamAi.h"
#include "tests/units/DamageFixture.h"

namespace quendar::testing {
namespace {

using T = Unit::Type;

// The fixture keeps one TeamAi for the computer's side on a running battle. Armies writes the
// figures that the strategy weighs straight into the two teams, so a stance test picks a ratio and
// a distance without building armies. The tests then either ask ShouldGarrison, ShouldAttack and
// ShouldDefend directly, or call Update and read the stance or the build queue it leaves.
// TeamAiBuildTest adds the setup for buying, with a fresh strategy for each try.
class TeamAiTest : public DamageFixture {
protected:
    // A started battle past the first seconds (so fire counts and no garrison is recent),
    // with the level's own strategy off: each test steps a strategy of its own.
    void SetUp() override {
        // The base fixture comes first, since StartBattle and both teams depend on what it sets
        // up.
        DamageFixture::SetUp();
        StartBattle();
        Enemy().IsAiDisabled = true;
        // Thirteen seconds is longer than the twelve a garrison is held and the eleven that Armies
        // looks back for old fire.
        RunSeconds(13);
        ai = std::make_unique<TeamAi>(Enemy());
    }

    // The two armies, the attack target, and whether the player's side shoots
    // at the computer's and hurts it; the player's army stands at that distance from the computer's wall.
    void Armies(int own, int enemy, int target, bool underFire, float enemyArmyFromWall) {
        // The populations are written directly, so the strength ratio is simply own divided by
        // enemy: 3 against 4 gives 0.75.
        Enemy().militaryPopulation = own;
        Friendly().militaryPopulation = enemy;
        Enemy().teamVariables->aiAttackMilitaryPopulationTarget = target;
        // Being under fire takes both marks, a recent shot by the player's side and recent damage
        // to the computer's. Eleven seconds ago is old enough for neither to count.
        Friendly().lastProjectileLaunchTime = underFire ? Now() : Now() - 11;
        Enemy().lastTeamDamagedTime = underFire ? Now() : Now() - 11;
        Friendly().averageMilitaryPositionX = WallX(Enemy()) + enemyArmyFromWall;
        // A front unit must be set, because a null one rules out a garrison. The statue fills the
        // place without adding to the army.
        Friendly().mostForwardUnit = Friendly().statue;
    }

    // Kinds replaces this with a new strategy, so a reference to the old one must not be kept
    // across that call.
    std::unique_ptr<TeamAi> ai;
};

// One row of the stance table: the figures passed to Armies, then the expected answer to each of
// the three questions. The answers are independent, so a row may expect both a garrison and a
// defence, or nothing at all.
struct StanceCase {
    const char* name;
    int own, enemy, target;
    bool underFire;
    float enemyArmyFromWall;
    bool garrison, attack, defend;
};

// Rows come in pairs on either side of a limit, and a value exactly on the limit shows which side
// it belongs to.
TEST_F(TeamAiTest, TheStanceDecisionTurnsAtEachThreshold) {
    // A target of 0 takes the target out of the defend rule, and 20 keeps an attack from counting
    // as at target. For example, 6 of 10 is exactly 0.6 and does not defend, while 5 of 10 does,
    // although 5 against 5 is an even match.
    const StanceCase cases[] = {
        // Attack: at the target and stronger than 0.8, or above 0.7 under fire.
        {"at target, ratio 0.8", 8, 10, 8, false, -40, false, false, false},
        {"at target, ratio 0.89", 8, 9, 8, false, -40, false, true, false},
        {"below target, far stronger", 7, 1, 8, false, -40, false, false, false},
        {"under fire, ratio 0.7", 7, 10, 20, true, -40, false, false, false},
        {"under fire, ratio 0.75", 3, 4, 20, true, -40, false, true, false},
        // Defend: below 0.6 of the target or weaker than 0.8; under fire only below 0.3.
        {"0.6 of target, ratio 1.2", 6, 5, 10, false, -40, false, false, false},
        {"below 0.6 of target", 5, 5, 10, false, -40, false, false, true},
        {"ratio 0.78", 7, 9, 0, false, -40, false, false, true},
        {"under fire, ratio 0.3", 3, 10, 0, true, -40, false, false, false},
        {"under fire, ratio 0.29", 2, 7, 0, true, -40, false, false, true},
        {"under fire, below 0.6 of target", 5, 10, 10, true, -40, false, false, false},
        // Garrison: the enemy army within 16 of the wall and a ratio below 0.8,
        // or within 30 under fire and a ratio below 0.75.
        {"close, ratio 0.75", 3, 4, 0, false, -15.9f, true, false, true},
        {"close, ratio 0.8", 4, 5, 0, false, -15.9f, false, false, false},
        {"at 16, ratio 0.5", 1, 2, 0, false, -16, false, false, true},
        {"in range under fire, ratio 0.7", 7, 10, 0, true, -29.9f, true, false, false},
        {"in range under fire, ratio 0.75", 3, 4, 0, true, -29.9f, false, true, false},
        {"at 30 under fire, ratio 0.5", 1, 2, 0, true, -30, false, false, false},
        {"in range not under fire, ratio 0.5", 1, 2, 0, false, -29.9f, false, false, true},
    };
    for (const StanceCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Armies overwrites every figure a row depends on, so the rows can share one strategy.
        // Update is not called, only the questions are asked.
        Armies(c.own, c.enemy, c.target, c.underFire, c.enemyArmyFromWall);
        EXPECT_EQ(ai->ShouldGarrison(), c.garrison);
        EXPECT_EQ(ai->ShouldAttack(), c.attack);
        EXPECT_EQ(ai->ShouldDefend(), c.defend);
    }
}

// The hold works both ways: within twelve seconds a garrison stays even when nothing calls for it,
// and a side that has left it may not go back in.
TEST_F(TeamAiTest, AGarrisonIsHeldTwelveSecondsAndNoneFollowsSooner) {
    Armies(5, 5, 0, false, -40);  // nothing calls for a garrison
    Enemy().Garrison();
    // Moving the start of the garrison back replaces waiting, so the army figures cannot drift in
    // the meantime.
    ai->_lastGarrisonTime = Now() - 11.9f;
    EXPECT_TRUE(ai->ShouldGarrison()) << "held";
    ai->_lastGarrisonTime = Now() - 12;
    EXPECT_FALSE(ai->ShouldGarrison()) << "released";
    Armies(3, 4, 0, false, -10);
    // The stance has to leave garrison here, or the hold itself would answer yes. The army at 10
    // from the wall with a ratio of 0.75 would otherwise call for a new garrison.
    Enemy().Defend();
    ai->_lastGarrisonTime = Now() - 11.9f;
    EXPECT_FALSE(ai->ShouldGarrison()) << "no new garrison so soon";
}

// With 9 against 1 and a target of 0 the side wants to attack, yet the first Update only brings it
// out to defend and the second one attacks.
TEST_F(TeamAiTest, NothingStopsAGarrisonSideFromDefendingFirst) {
    Armies(9, 1, 0, false, -40);
    // SetUp switched the strategy off, and this test goes through Update. No frame runs before the
    // checks, so the level's own strategy gets no turn.
    Enemy().IsAiDisabled = false;
    Enemy().Garrison();
    ai->Update();
    EXPECT_EQ(Enemy().stance, Team::Stance::DEFEND) << "from garrison through defend";
    ai->Update();
    EXPECT_EQ(Enemy().stance, Team::Stance::ATTACK);
}

TEST_F(TeamAiTest, SomeSidesNeverGarrison) {
    // A ratio of 0.75 with the enemy at 10 from the wall calls for a garrison by the close rule.
    // Calling this again also puts back the front unit that a case has cleared.
    const auto closeAndWeak = [&] { Armies(3, 4, 0, true, -10); };
    closeAndWeak();
    // This confirms that the figures do call for a garrison, so each refusal below comes from the
    // one thing changed.
    ASSERT_TRUE(ai->ShouldGarrison());

    Friendly().mostForwardUnit = nullptr;
    EXPECT_FALSE(ai->ShouldGarrison()) << "an enemy with no front unit";

    closeAndWeak();
    Enemy().statue->health = 399;
    EXPECT_FALSE(ai->ShouldGarrison()) << "own statue low";
    // The health is restored so that the giant alone decides the next case.
    Enemy().statue->health = 1000;

    // The giant is built before the figures are set, so the ratio stays 3 to 4 whatever its
    // arrival did to the population.
    Build(Enemy(), T::GIANT, {WallX(Enemy()) - 3, kMiddleY});
    closeAndWeak();
    EXPECT_FALSE(ai->ShouldGarrison()) << "a giant alive";
}

// With no army of its own the side goes by the enemy's front unit: the average position stays at
// 40 from the wall, yet a front unit at 15.9 is enough and one at 16 is not.
TEST_F(TeamAiTest, AnEmptySideGarrisonsWhenTheEnemyFrontNearsItsWall) {
    Armies(0, 3, 0, false, -40);
    Unit* front = Build(Friendly(), T::RIZUVUREVA, {WallX(Enemy()) - 15.9f, kMiddleY});
    // This replaces the statue that Armies put in as the front unit.
    Friendly().mostForwardUnit = front;
    EXPECT_TRUE(ai->ShouldGarrison());
    front->SetPosition({WallX(Enemy()) - 16, kMiddleY});
    EXPECT_FALSE(ai->ShouldGarrison());
}

// ---- Building ----

class TeamAiBuildTest : public TeamAiTest {
protected:
    // The side's kinds and targets, lots of gold, and a build try due.
    void Kinds(std::vector<T> kinds, std::vector<Level::AiBuildTarget> targets, int gold) {
        Enemy().teamVariables->unitTypes = std::move(kinds);
        Enemy().teamVariables->buildTargets = std::move(targets);
        // A busy queue stops a purchase, so what an earlier try bought has to go.
        Enemy().buildQueue.clear();
        Enemy().SetGold(gold);
        Enemy().IsAiDisabled = false;
        // A new strategy carries no earlier build try, so its first Update may buy at once. Set
        // the difficulty before this, as the tests below do.
        ai = std::make_unique<TeamAi>(Enemy());
    }
    std::vector<T> Queued() {
        std::vector<T> kinds;
        for (const auto& entry : Enemy().buildQueue) kinds.push_back(entry.type);
        return kinds;
    }
    void SetDifficulty(CampaignData::DIFFICULTY difficulty) {
        CampaignData::Of(*engine).difficulty = difficulty;
        CampaignData::Of(*engine).Save();
    }
};

// SortUnitTypes reorders the list in place. The second list moves the miner from first place to
// last and brings the king to the front.
TEST_F(TeamAiBuildTest, KindsAreConsideredInBuyOrderWithUnlistedKindsFirst) {
    std::vector<T> kinds = {T::VEDUV, T::ARCHER, T::GIANT};
    TeamAi::SortUnitTypes(kinds);
    EXPECT_EQ(kinds, (std::vector<T>{T::VEDUV, T::GIANT, T::ARCHER}));
    kinds = {T::MINER, T::KING, T::ARCHER, T::VEDUV, T::RIZUVUREVA};
    TeamAi::SortUnitTypes(kinds);
    EXPECT_EQ(kinds, (std::vector<T>{T::KING, T::VEDUV, T::RIZUVUREVA, T::ARCHER, T::MINER})) << "equal ranks keep their order";
}

// The veduv already meets its target of 0. The giant comes next in buy order but costs more than
// 1000, so the archer, also under its target, is bought.
TEST_F(TeamAiBuildTest, AKindTooDearIsPassedOverForAnAffordableOneUnderTarget) {
    Kinds({T::VEDUV, T::ARCHER, T::GIANT}, {{T::VEDUV, 0}}, 1000);
    ai->Update();
    EXPECT_EQ(Queued(), std::vector<T>{T::ARCHER}) << "the giant is short but dear";
}

// Here the archer meets its target of 0, so only the giant is wanted. The archer could be paid for
// but is left alone, and the gold stays whole.
TEST_F(TeamAiBuildTest, ASideShortOfWhatItCannotAffordSavesUp) {
    Kinds({T::GIANT, T::ARCHER}, {{T::ARCHER, 0}}, 1000);
    ai->Update();
    EXPECT_TRUE(Queued().empty());
    EXPECT_EQ(Enemy().Gold(), 1000);
}

TEST_F(TeamAiBuildTest, ABuildTryWaitsMoreThanTwoSecondsAndForAnEmptyQueue) {
    // A target of 3 and plenty of gold leave the wait and the queue as the only things that can
    // stop a purchase.
    Kinds({T::RIZUVUREVA}, {{T::RIZUVUREVA, 3}}, 10000);
    ai->Update();
    ASSERT_EQ(Queued().size(), 1u);
    Enemy().buildQueue.clear();
    ai->_lastBuildUpdate = Now() - 2;
    ai->Update();
    EXPECT_TRUE(Queued().empty()) << "2 s is not enough";
    ai->_lastBuildUpdate = Now() - 2.1f;
    // The miner is not among the side's kinds, so finding it alone in the queue shows that the
    // strategy added nothing.
    Enemy().QueueUnit(T::MINER);
    ai->Update();
    EXPECT_EQ(Queued(), std::vector<T>{T::MINER}) << "a busy queue";
}

TEST_F(TeamAiBuildTest, WithEveryTargetMetItBuysEveryKindButMinersVeduvsUpToTheDifficultysCap) {
    struct Case {
        CampaignData::DIFFICULTY difficulty;
        int veduvs;
        bool buysVeduv;
    };
    using D = CampaignData::DIFFICULTY;
    // Each difficulty has one count just below its cap and one at it: 5 on normal, 6 on hard, 7 on
    // insane. The counts must not fall from row to row, because the veduvs stay alive and the loop
    // only adds more.
    const Case cases[] = {{D::NORMAL, 4, true}, {D::NORMAL, 5, false}, {D::HARD, 5, true},
                          {D::HARD, 6, false},  {D::INSANE, 6, true},  {D::INSANE, 7, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(static_cast<int>(c.difficulty)) + " difficulty, " + std::to_string(c.veduvs));
        SetDifficulty(c.difficulty);
        while (Enemy().NumberOfUnitsOfType(T::VEDUV) < c.veduvs) Build(Enemy(), T::VEDUV, {WallX(Enemy()) - 2, kMiddleY});
        // Targets of 0 are met from the start, and the gold covers each kind, so only the rules
        // for miners and veduvs can leave one out.
        Kinds({T::MINER, T::VEDUV, T::RIZUVUREVA}, {{T::VEDUV, 0}, {T::MINER, 0}, {T::RIZUVUREVA, 0}}, 100000);
        ai->Update();
        const std::vector<T> expected =
            c.buysVeduv ? std::vector<T>{T::VEDUV, T::RIZUVUREVA} : std::vector<T>{T::RIZUVUREVA};
        EXPECT_EQ(Queued(), expected);
    }
}

TEST_F(TeamAiBuildTest, TheDifficultyRaisesTheVeduvTarget) {
    // Gold for a veduv but not the giant: under its target the veduv is bought,
    // at its target the side saves up for the giant.
    using D = CampaignData::DIFFICULTY;
    // The veduvs carry over between rounds. Normal ends with 4, which is already one short of the
    // hard target of 5, so the next loop adds none.
    for (const auto& [difficulty, target] : {std::pair{D::NORMAL, 4}, {D::HARD, 5}, {D::INSANE, 6}}) {
        SCOPED_TRACE(target);
        SetDifficulty(difficulty);
        while (Enemy().NumberOfUnitsOfType(T::VEDUV) < target - 1) Build(Enemy(), T::VEDUV, {WallX(Enemy()) - 2, kMiddleY});
        // No targets are listed, so the strategy's own defaults for the difficulty decide.
        Kinds({T::VEDUV, T::GIANT}, {}, 350);
        ai->Update();
        EXPECT_EQ(Queued(), std::vector<T>{T::VEDUV}) << "one short";
        Build(Enemy(), T::VEDUV, {WallX(Enemy()) - 2, kMiddleY});
        // The same setup again clears the bought veduv from the queue, refills the gold and makes
        // a build try due, leaving the extra living veduv as the only difference.
        Kinds({T::VEDUV, T::GIANT}, {}, 350);
        ai->Update();
        EXPECT_TRUE(Queued().empty()) << "at the target";
    }
}

}  // namespace
}  // namespace quendar::testing

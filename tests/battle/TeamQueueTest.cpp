/*
 * Checks the build queue of a team in a running battle: what an order costs, when it is refused,
 * how long it takes, what cancelling gives back, and how built or lost units are counted. An order
 * takes gold and population at once; the fixed steps then work off the head of the queue until its
 * unit joins the team. Tests set gold and population themselves after the battle has started, so
 * that the starting values do not matter. The player gets feedback on the screen for a refusal,
 * the computer does not.
 */
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "tests/battle/BattleFixture.h"
#include "battle/GameConstants.h"
#include "battle/Team.h"
#include "hud/Hud.h"
#include "progress/AchievementsData.h"
#include "services/SoundManager.h"
#include "units/Unit.h"
#include "units/UnitDescriptions.h"
#include "units/UnitList.h"

namespace quendar::testing {
namespace {

using Type = Unit::Type;

// A battle whose pools hold the small test kinds of Tests/Teams: Miner, Soldier (RIZUVUREVA) and Giant.
class TeamQueueTest : public BattleFixture {
protected:
    // The base comes first because it makes the engine. The asset cache must then be there before
    // a battle is loaded, as the pools are filled from it.
    void SetUp() override {
        BattleFixture::SetUp();
        engine->Instantiate("Tests/Teams/AssetCache");
    }

    // The battle, started, with the level set up first.
    void StartBattle(const std::function<void(Level&)>& configure = {}) {
        // The level is changed after loading but before the first frame, and the game starts only
        // after that frame, so the battle begins with the changed settings.
        Level* level = LoadSceneWithLevel<Level>();
        if (configure) configure(*level);
        RunFrames(1);
        controller().StartGame();
    }

    Team& friendly() { return *controller().FriendlyTeam(); }
    Team& enemy() { return *controller().EnemyTeam(); }
    const UnitDescription& Data(Type type) { return *UnitDescriptions::Of(*engine).ForKind(type); }
    int Cost(Type type) { return Data(type).GetCost(*engine, true); }
    static std::vector<Type> QueuedKinds(const Team& team) {
        std::vector<Type> kinds;
        for (const UnitBuildQueue& entry : team.buildQueue) kinds.push_back(entry.type);
        return kinds;
    }
    // Seconds of battle until the head of the queue has been built (the queue empties).
    double SecondsUntilBuilt(Team& team, double limit) {
        double waited = 0;
        while (!team.buildQueue.empty() && waited < limit) {
            RunFrames(1);
            waited += kFrame;
        }
        return waited;
    }
};

TEST_F(TeamQueueTest, TheTestKindsAreThere) {
    StartBattle();
    // The helper that reads a kind's data uses the pointer without a check, so a kind that is not
    // there should fail here with a clear message.
    for (Type type : {Type::MINER, Type::RIZUVUREVA, Type::GIANT}) ASSERT_NE(UnitDescriptions::Of(*engine).ForKind(type), nullptr);
}

TEST_F(TeamQueueTest, QueuedUnitsCountTowardTheLimitOfFifty) {
    StartBattle();
    Team& team = friendly();
    team.SetGold(100000);
    team.SetPopulation(0);
    // A giant counts 5, so nine make 45. The count rises when the order is given, not when the
    // unit appears.
    for (int i = 0; i < 9; ++i) ASSERT_TRUE(team.QueueUnit(Type::GIANT));
    EXPECT_EQ(team.GetPopulation(), 45);
    EXPECT_FALSE(AchievementsData::Of(*engine).IsUnlocked(AchievementsData::AchievementType::MAX_POPULATION));

    // The tenth giant reaches the limit of 50 exactly, which is still accepted and unlocks the
    // achievement.
    EXPECT_TRUE(team.QueueUnit(Type::GIANT)) << "exactly 50 is allowed";
    EXPECT_EQ(team.GetPopulation(), GameConstants::PopulationLimit);
    EXPECT_TRUE(AchievementsData::Of(*engine).IsUnlocked(AchievementsData::AchievementType::MAX_POPULATION));

    const int gold = team.Gold();
    const int feedbackBefore = Hud::Instance(*engine)->populationAnimator.triggerCount;
    // A refused order must leave gold, population and queue untouched and only give feedback.
    EXPECT_FALSE(team.QueueUnit(Type::RIZUVUREVA));
    EXPECT_EQ(team.Gold(), gold);
    EXPECT_EQ(team.GetPopulation(), 50);
    EXPECT_EQ(team.NumberOfUnitsInBuildQueue(Type::RIZUVUREVA), 0);
    EXPECT_EQ(Hud::Instance(*engine)->populationAnimator.triggerCount, feedbackBefore + 1);
    EXPECT_EQ(Hud::Instance(*engine)->populationAnimator.lastTrigger, "NotEnough");
    EXPECT_EQ(SoundManager::Init(*engine).lastPlayed().key, "Error");
}

TEST_F(TeamQueueTest, GoldIsReportedBeforePopulationAndExactGoldIsEnough) {
    StartBattle();
    Team& team = friendly();
    Hud& hud = *Hud::Instance(*engine);
    // Both conditions fail at once here, population full and gold one short, so the test can tell
    // which one is looked at first.
    team.SetPopulation(GameConstants::PopulationLimit);
    team.SetGold(Cost(Type::RIZUVUREVA) - 1);
    const int goldFeedback = hud.goldAnimator.triggerCount;
    const int populationFeedback = hud.populationAnimator.triggerCount;
    EXPECT_FALSE(team.QueueUnit(Type::RIZUVUREVA));
    EXPECT_EQ(hud.goldAnimator.triggerCount, goldFeedback + 1);
    EXPECT_EQ(hud.populationAnimator.triggerCount, populationFeedback);

    team.SetPopulation(0);
    team.SetGold(Cost(Type::RIZUVUREVA));
    EXPECT_TRUE(team.QueueUnit(Type::RIZUVUREVA));
    // Having exactly the price is enough, and the whole of it is taken.
    EXPECT_EQ(team.Gold(), 0);
    EXPECT_EQ(hud.goldAnimator.triggerCount, goldFeedback + 1);
}

TEST_F(TeamQueueTest, TheComputerPaysTheWholePartOfItsFactoredCostAndNeedsNoMore) {
    const struct {
        float factor;
        // The part after the point is dropped, not rounded: 125 * 1.25 = 156.25 costs 156, and 125
        // * 1.5 = 187.5 costs 187.
        int price;
    } cases[] = {{1, 125}, {1.25f, 156}, {1.5f, 187}, {2, 250}};
    ASSERT_EQ(Cost(Type::RIZUVUREVA), 125);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.factor);
        StartBattle([&c](Level& level) { level.difficultyModifiers.unitCost = c.factor; });
        Level::Instance(*engine)->difficultyModifiers.unitCost = c.factor;
        Team& team = enemy();
        team.SetPopulation(0);
        // One less than the whole price is refused, and the price itself is accepted below.
        // Together they show that the check and the payment use the same whole number.
        team.SetGold(c.price - 1);
        EXPECT_FALSE(team.QueueUnit(Type::RIZUVUREVA));
        team.SetGold(c.price);
        const int feedback = Hud::Instance(*engine)->goldAnimator.triggerCount;
        EXPECT_TRUE(team.QueueUnit(Type::RIZUVUREVA));
        EXPECT_EQ(team.Gold(), 0);
        EXPECT_EQ(Hud::Instance(*engine)->goldAnimator.triggerCount, feedback) << "only the player gets feedback";

        friendly().SetGold(1000);
        friendly().SetPopulation(0);
        EXPECT_TRUE(friendly().QueueUnit(Type::RIZUVUREVA));
        EXPECT_EQ(friendly().Gold(), 1000 - 125) << "the player always pays the plain cost";
    }
}

TEST_F(TeamQueueTest, BuildSpeedFollowsTheLevelAndTheTeamsFactor) {
    const float buildTime = static_cast<float>(Data(Type::RIZUVUREVA).buildTime);
    const struct {
        const char* name;
        std::function<void(Level&)> configure;
        // The team's factor divides the time, so 2 halves it. Instant build takes a ninth and
        // passes over the factor: with 3 it is still a ninth, not a twenty-seventh.
        float modifier;
        double seconds;
    } cases[] = {
        {"plain", {}, 1, buildTime},
        {"twice as fast", {}, 2, buildTime / 2},
        {"instant build", [](Level& l) { l.hasInstantBuild = true; }, 1, buildTime / 9},
        {"instant build ignores the factor", [](Level& l) { l.hasInstantBuild = true; }, 3, buildTime / 9},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        StartBattle(c.configure);
        Team& team = friendly();
        // Set after the start, since the team comes with the loaded battle, and before the order
        // is queued.
        team.BuildTimeModifier = c.modifier;
        team.SetGold(1000);
        ASSERT_TRUE(team.QueueUnit(Type::RIZUVUREVA));
        const std::size_t unitsBefore = team.units.size();
        const double waited = SecondsUntilBuilt(team, 20);
        EXPECT_NEAR(waited, c.seconds, 0.05);
        // An empty queue alone could also mean a lost order, so the unit must really have joined
        // the team.
        EXPECT_EQ(team.units.size(), unitsBefore + 1);
    }
}

TEST_F(TeamQueueTest, ImmediateAndDebugLevelsBuildOneUnitPerStep) {
    for (auto configure : {std::function<void(Level&)>([](Level& l) { l.hasReallyImmediateNoWaitBuildTime = true; }),
                           std::function<void(Level&)>([](Level& l) { l.isDebugLevel = true; })}) {
        StartBattle(configure);
        Team& team = friendly();
        team.SetGold(1000);
        for (int i = 0; i < 3; ++i) ASSERT_TRUE(team.QueueUnit(Type::RIZUVUREVA));
        // Building goes by fixed steps, and a frame may run none or several of them, so steps are
        // counted instead of frames.
        const long steps = engine->clock().FixedStepCount();
        while (engine->clock().FixedStepCount() < steps + 1) RunFrames(1);
        const long ran = engine->clock().FixedStepCount() - steps;
        // One unit leaves the queue per step: after one step two of the three remain, after two
        // steps one.
        EXPECT_EQ(team.buildQueue.size(), static_cast<std::size_t>(3 - ran));
    }
}

TEST_F(TeamQueueTest, CancellingRefundsTheNewestEntryOfThatKind) {
    StartBattle();
    Team& team = friendly();
    team.SetGold(10000);
    team.SetPopulation(0);
    ASSERT_TRUE(team.QueueUnit(Type::RIZUVUREVA));
    ASSERT_TRUE(team.QueueUnit(Type::GIANT));
    ASSERT_TRUE(team.QueueUnit(Type::RIZUVUREVA));
    ASSERT_TRUE(team.QueueUnit(Type::MINER));
    // Both soldiers in the queue look alike, so the mark shows which one was taken: the entry left
    // at the front must not carry it.
    team.buildQueue[2].timeRemaining = 123;  // marks the newest soldier
    const int gold = team.Gold();

    team.DeQueueUnit(Type::RIZUVUREVA);
    EXPECT_EQ(QueuedKinds(team), (std::vector<Type>{Type::RIZUVUREVA, Type::GIANT, Type::MINER}));
    EXPECT_NE(team.buildQueue[0].timeRemaining, 123);
    EXPECT_EQ(team.Gold(), gold + Cost(Type::RIZUVUREVA));
    // What is left counts 1 for the soldier, 5 for the giant and 1 for the miner, so the cancelled
    // soldier's 1 was given back too.
    EXPECT_EQ(team.GetPopulation(), 1 + 5 + 1);
    EXPECT_EQ(team.NumberOfUnitsInBuildQueue(Type::RIZUVUREVA), 1);

    // Cancelling a kind that is not in the queue changes neither the queue nor the gold.
    team.DeQueueUnit(Type::DUROZOVO);
    EXPECT_EQ(team.buildQueue.size(), 3u);
    EXPECT_EQ(team.Gold(), gold + Cost(Type::RIZUVUREVA));
}

TEST_F(TeamQueueTest, CancellingTheUnitBeingBuiltRefundsItInFullAndLosesItsProgress) {
    StartBattle();
    Team& team = friendly();
    team.SetGold(1000);
    ASSERT_TRUE(team.QueueUnit(Type::RIZUVUREVA));
    // Time for the head of the queue to make some progress, so there is something to lose.
    RunSeconds(1);
    EXPECT_LT(team.buildQueue.front().timeRemaining, team.buildQueue.front().buildTime);
    team.DeQueueUnit(Type::RIZUVUREVA);
    EXPECT_EQ(team.Gold(), 1000);
    EXPECT_TRUE(team.buildQueue.empty());
    ASSERT_TRUE(team.QueueUnit(Type::RIZUVUREVA));
    // The new order starts from its full time: nothing of the cancelled work is kept.
    EXPECT_FLOAT_EQ(team.buildQueue.front().timeRemaining, team.buildQueue.front().buildTime);
}

TEST_F(TeamQueueTest, MinersNeverCountAsMilitaryPopulation) {
    StartBattle();
    Team& team = friendly();
    const int military = team.militaryPopulation;
    const int population = team.GetPopulation();
    // The second argument says whether the unit's population is counted now. It is true for the
    // miner and false for the soldier, which separates the two counts.
    Unit* miner = AsUnit(team.BuildUnit(Type::MINER, true, nullptr, nullptr));
    Unit* soldier = AsUnit(team.BuildUnit(Type::RIZUVUREVA, false, nullptr, nullptr));
    ASSERT_NE(miner, nullptr);
    ASSERT_NE(soldier, nullptr);
    // The military count rises by the soldier alone, though its population was not counted.
    EXPECT_EQ(team.militaryPopulation, military + 1);
    EXPECT_EQ(team.GetPopulation(), population + 1) << "only the miner's population was counted";
    team.RemoveUnit(soldier);
    team.RemoveUnit(miner);
    EXPECT_EQ(team.militaryPopulation, military);
    // Miners do count as losses, even though they are not military.
    EXPECT_EQ(team.unitsLost, 2);
}

TEST_F(TeamQueueTest, AUnitIsCountedOffItsTeamOnlyOnce) {
    StartBattle();
    Team& team = friendly();
    Unit* soldier = AsUnit(team.BuildUnit(Type::RIZUVUREVA, true, nullptr, nullptr));
    ASSERT_NE(soldier, nullptr);
    const int population = team.GetPopulation();
    const int military = team.militaryPopulation;
    team.RemoveUnit(soldier);
    // The second call finds the unit already gone and must change none of the counts, as several
    // causes could remove the same unit.
    team.RemoveUnit(soldier);
    EXPECT_EQ(team.GetPopulation(), population - 1);
    EXPECT_EQ(team.militaryPopulation, military - 1);
    EXPECT_EQ(team.unitsLost, 1);
}

TEST_F(TeamQueueTest, BuiltUnitsAreSortedByKindAndNumberedInOrder) {
    StartBattle();
    Team& team = friendly();
    // Built before the soldier, so the order of building differs from the order by kind that the
    // list must keep.
    Unit* giant = AsUnit(team.BuildUnit(Type::GIANT, true, nullptr, nullptr));
    Unit* soldier = AsUnit(team.BuildUnit(Type::RIZUVUREVA, true, nullptr, nullptr));
    ASSERT_NE(giant, nullptr);
    ASSERT_NE(soldier, nullptr);
    // Numbers follow the order of building, and sorting the list does not change them.
    EXPECT_EQ(soldier->id, giant->id + 1);
    EXPECT_TRUE(std::is_sorted(team.units.begin(), team.units.end(), [](const Combatant* a, const Combatant* b) {
        return static_cast<int>(a->type) < static_cast<int>(b->type);
    }));
    EXPECT_EQ(team.NumberOfUnitsOfType(Type::GIANT), 1);
}

}  // namespace
}  // namespace quendar::testing

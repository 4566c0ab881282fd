/*
 * Checks how a unit's Ai decides in a running battle: whom it notices, which target it keeps, when
 * it retreats, how far it reaches, where it stands to strike and when it turns. Most tests build
 * units at chosen x positions, call one decision directly and compare the answer, so little or no
 * time passes. The tests of walking and garrisoning let the battle run instead. Distances count
 * along x from the unit or its castle, and a battle starts with the friendly side in DEFEND, so
 * tests that must rule out a retreat order an attack first.
 */
#include <gtest/gtest.h>

#include <string>

#include "ai/Ai.h"
#include "battle/Barricades.h"
#include "battle/BattlefieldPresenter.h"
#include "platform/physics/Rigidbody.h"
#include "tests/units/DamageFixture.h"
#include "units/Barricade.h"
#include "units/Statue.h"
#include "units/UnitList.h"

using namespace quendar;
using quendar::testing::DamageFixture;
using quendar::testing::GameTypeLevel;
using platform::Vec2;

namespace {

constexpr float kY = DamageFixture::kMiddleY;

class AiTest : public DamageFixture {
protected:
    // The battle must be running before a test body builds units, since the teams, walls and
    // statues used here belong to it.
    void SetUp() override {
        DamageFixture::SetUp();
        StartBattle();
    }
};

// ---------------------------------------------------------------- agro

struct AgroCase {
    bool enemySide;
    float ahead;  // how far ahead of the unit the target stands (negative: behind)
    bool inRange;
};

class AgroTest : public AiTest, public ::testing::WithParamInterface<AgroCase> {};

// Both sides share the same cases because the distance is multiplied by the team's direction,
// which mirrors the setup for the enemy. The attack order matters: a unit that has to retreat has
// no agro at all, which would turn the true cases false.
TEST_P(AgroTest, ATargetLessThanFiveAheadOrBesideOrBehindIsInAgroRange) {
    const AgroCase c = GetParam();
    Team& own = c.enemySide ? Enemy() : Friendly();
    Team& other = c.enemySide ? Friendly() : Enemy();
    own.Attack();
    const float d = static_cast<float>(own.direction);
    Unit* unit = Build(own, Unit::Type::RIZUVUREVA, {0, kY});
    Unit* foe = Build(other, Unit::Type::RIZUVUREVA, {c.ahead * d, kY + 0.5f});
    EXPECT_EQ(Ai::Of(*unit)->InAgroRange(foe, *unit), c.inRange) << c.ahead;
}

INSTANTIATE_TEST_SUITE_P(Distances, AgroTest,
                         ::testing::Values(AgroCase{false, 5, false}, AgroCase{false, 4.99f, true},
                                           AgroCase{false, 0, true}, AgroCase{false, -8, true},
                                           AgroCase{true, 5, false}, AgroCase{true, 4.99f, true},
                                           AgroCase{true, -3, true}));

// The foe stands 1 ahead, well inside the agro range of five, so only the retreat can explain the
// second refusal. The assertion in between makes sure that the unit really is retreating.
TEST_F(AiTest, NoTargetOrARetreatMeansNoAgro) {
    Unit* unit = Build(Friendly(), Unit::Type::RIZUVUREVA, {0, kY});
    Unit* foe = Build(Enemy(), Unit::Type::RIZUVUREVA, {1, kY});
    EXPECT_FALSE(Ai::Of(*unit)->InAgroRange(nullptr, *unit));
    ASSERT_TRUE(Ai::Of(*unit)->NeedsToRunAway()) << "36 ahead of its castle in DEFEND";
    EXPECT_FALSE(Ai::Of(*unit)->InAgroRange(foe, *unit));
}

// ---------------------------------------------------------------- target choice

struct TargetCase {
    const char* name;
    float currentAhead;    // 0: no current target
    float candidateAhead;  // the one enemy sampled this step
    bool switches;
};

class TargetChoiceTest : public AiTest, public ::testing::WithParamInterface<TargetCase> {};

// One sampled candidate per step: inside agro range it must be more than 20 % nearer.
TEST_P(TargetChoiceTest, ASampledCandidateReplacesTheTargetOnlyWhenNearerEnough) {
    // Both enemies share one y, so the choice rests on their distance along x. Without a current
    // target the first enemy still gets built, 30 ahead, to keep the list of enemies the same
    // length for the scripted draw.
    const TargetCase c = GetParam();
    Friendly().Attack();
    Unit* unit = Build(Friendly(), Unit::Type::RIZUVUREVA, {-20, kY});
    Ai& ai = *Ai::Of(*unit);
    const float y = ai.formationY;
    Unit* current = Build(Enemy(), Unit::Type::RIZUVUREVA, {-20 + (c.currentAhead ? c.currentAhead : 30), y});
    Unit* candidate = Build(Enemy(), Unit::Type::RIZUVUREVA, {-20 + c.candidateAhead, y});
    // The scripted draw picks by position in the list, so the candidate has to be the second
    // enemy. With three entries, 0.5 falls on the middle one.
    ASSERT_EQ(Enemy().units[1], candidate);
    ai.target = c.currentAhead ? current : nullptr;
    engine->random().Script({0.5f});  // of [current, candidate, statue], the candidate

    ai.UpdateTarget();

    EXPECT_EQ(ai.target.Get(), c.switches ? candidate : (c.currentAhead ? current : nullptr)) << c.name;
}

// With the target 3 ahead, a candidate at 2.6 is only about 13 % nearer and is passed over, while
// one at 2.4 wins. With the target 6 ahead, outside agro range, 5.9 is enough and 6.1 is not.
INSTANTIATE_TEST_SUITE_P(Cases, TargetChoiceTest,
                         ::testing::Values(TargetCase{"NoTarget", 0, 12, true},
                                           TargetCase{"InAgroNotNearEnough", 3, 2.6f, false},
                                           TargetCase{"InAgroNearEnough", 3, 2.4f, true},
                                           TargetCase{"OutOfAgroAnyNearer", 6, 5.9f, true},
                                           TargetCase{"OutOfAgroFarther", 6, 6.1f, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(AiTest, DeadAndGarrisonedTargetsAreDropped) {
    Friendly().Attack();
    Enemy().Garrison();
    Unit* unit = Build(Friendly(), Unit::Type::RIZUVUREVA, {-20, kY});
    Unit* dead = Build(Enemy(), Unit::Type::RIZUVUREVA, {-18, kY});
    // One past the enemy's wall on its castle side, so that with the enemy garrisoned this unit
    // counts as sheltered.
    Unit* inside = Build(Enemy(), Unit::Type::RIZUVUREVA, {WallX(Enemy()) + 1, kY});
    Ai& ai = *Ai::Of(*unit);
    dead->Kill(false, 1, false, nullptr);
    for (Unit* foe : {dead, inside}) {
        ai.target = foe;
        ai.UpdateTarget();
        // Only the loss of the old target is required; the same update may already have picked
        // another enemy.
        EXPECT_NE(ai.target.Get(), foe);
    }
}

// The barricade at -10 stands between the unit at -20 and its foe at -5. The battle opens in
// DEFEND, so the first round gives no order, and each round sets the foe as target again so that
// no result carries over.
TEST_F(AiTest, InAttackABarricadeBetweenTheUnitAndItsTargetBecomesTheTarget) {
    Barricade* barricade = AsUnit<Barricade>(controller().GetBarricades()->InitBarricade(nullptr, -10));
    ASSERT_NE(barricade, nullptr);
    Unit* unit = Build(Friendly(), Unit::Type::RIZUVUREVA, {-20, kY});
    Unit* foe = Build(Enemy(), Unit::Type::RIZUVUREVA, {-5, kY});
    Ai& ai = *Ai::Of(*unit);
    for (Team::Stance stance : {Team::Stance::DEFEND, Team::Stance::GARRISON, Team::Stance::ATTACK}) {
        if (stance == Team::Stance::GARRISON) Friendly().Garrison();
        if (stance == Team::Stance::ATTACK) Friendly().Attack();
        ai.target = foe;
        ai.UpdateTarget();
        EXPECT_EQ(ai.target.Get(), stance == Team::Stance::ATTACK ? static_cast<Unit*>(barricade) : foe)
            << Team::StanceName(stance);
    }
}

// ---------------------------------------------------------------- retreat

TEST_F(AiTest, InDefendAUnitMoreThanTwentyOneAheadRetreatsUntilWithinSeventeen) {
    // The retreat has two thresholds, so the answer depends on the previous one and the steps must
    // run in this order. At 19 the unit still retreats because 21.5 set it off; at 16.9 it stops,
    // and 20.5 afterwards does not start it again.
    Unit* unit = Build(Friendly(), Unit::Type::RIZUVUREVA, {0, kY});
    Ai& ai = *Ai::Of(*unit);
    const float castle = CastleX(Friendly());
    const std::pair<float, bool> steps[] = {{20.9f, false}, {21.5f, true}, {19, true},
                                            {17.5f, true},  {16.9f, false}, {20.5f, false}};
    for (auto [ahead, retreats] : steps) {
        unit->SetPosition({castle + ahead, kY});
        EXPECT_EQ(ai.NeedsToRunAway(), retreats) << ahead << " ahead";
    }
}

TEST_F(AiTest, InGarrisonEveryoneButTheGiantsRunsAway) {
    // At -30 both units are about 6 ahead of the castle, far too near for the DEFEND retreat, so
    // the garrison order alone decides.
    Unit* sword = Build(Friendly(), Unit::Type::RIZUVUREVA, {-30, kY});
    Unit* giant = Build(Friendly(), Unit::Type::GIANT, {-30, kY});
    Friendly().Garrison();
    EXPECT_TRUE(Ai::Of(*sword)->NeedsToRunAway());
    EXPECT_FALSE(Ai::Of(*giant)->NeedsToRunAway());
}

// Both stand 36 ahead of the castle in DEFEND, where an ordinary unit would turn back. Being
// selected by the player exempts the first and doesAlwaysAttack the second.
TEST_F(AiTest, ThePlayersUnitAndUnitsThatAlwaysAttackNeverRetreat) {
    Unit* player = Build(Friendly(), Unit::Type::RIZUVUREVA, {0, kY});
    Unit* charger = Build(Friendly(), Unit::Type::RIZUVUREVA, {0, kY});
    UserInterface::Instance(*engine)->SetUnitSelected(player);
    charger->doesAlwaysAttack = true;
    EXPECT_FALSE(Ai::Of(*player)->NeedsToRunAway());
    EXPECT_FALSE(Ai::Of(*charger)->NeedsToRunAway());
}

// The castle lies near -36, so the giant's post is about -21 and it starts almost on it. The test
// therefore shows that it stays outside while the other unit walks in.
TEST_F(AiTest, GarrisonedUnitsGoBehindTheWallWhileGiantsHoldFifteenOutside) {
    Unit* sword = Build(Friendly(), Unit::Type::RIZUVUREVA, {-22, kY}, true);
    Unit* giant = Build(Friendly(), Unit::Type::GIANT, {-22, kY}, true);
    Friendly().Garrison();
    RunSeconds(8);
    EXPECT_TRUE(sword->IsGarrisoned());
    EXPECT_LT(sword->Position().x, WallX(Friendly()));
    EXPECT_FALSE(giant->IsGarrisoned());
    EXPECT_NEAR(giant->Position().x, CastleX(Friendly()) + 15, 1.5f);
}

// ---------------------------------------------------------------- reach and the attack spot

TEST_F(AiTest, ReachIsThatOfTheFrontOrTheSecondLineTimesPointEight) {
    Friendly().Attack();
    Unit* unit = Build(Friendly(), Unit::Type::RIZUVUREVA, {-20, kY});
    Unit* foe = Build(Enemy(), Unit::Type::RIZUVUREVA, {-18, kY});
    Ai& ai = *Ai::Of(*unit);
    // Facing, ranges and formation column are set by hand so that the 2 between the units is
    // measured against known reaches: 1 x 0.8 falls short in the front line, 3 x 0.8 = 2.4
    // suffices in the second.
    unit->directionFacing = 1;
    unit->attackRange = 1;
    unit->attackRangeSecondLine = 3;
    ai.colInFormation = 0;
    EXPECT_FALSE(ai.CanAttack(foe, *unit));
    ai.colInFormation = 1;
    EXPECT_TRUE(ai.CanAttack(foe, *unit)) << "2 < 3 x 0.8";
    unit->directionFacing = -1;
    EXPECT_FALSE(ai.CanAttack(foe, *unit)) << "only what it faces";
    unit->directionFacing = 1;
    foe->SetPosition({-18, kY + 0.25f});
    EXPECT_FALSE(ai.CanAttack(foe, *unit)) << "only on its own level";
}

TEST_F(AiTest, ATargetRunningAwayFasterThanOneIsHitOnlyWithinHalfTheReach) {
    Friendly().Attack();
    Unit* unit = Build(Friendly(), Unit::Type::RIZUVUREVA, {-20, kY});
    Unit* foe = Build(Enemy(), Unit::Type::RIZUVUREVA, {-18.8f, kY});
    Ai& ai = *Ai::Of(*unit);
    unit->directionFacing = 1;
    unit->attackRange = 2;
    ai.colInFormation = 0;
    EXPECT_TRUE(ai.CanAttack(foe, *unit)) << "1.2 < 2 x 0.8";
    // Moving right means fleeing here, since the foe stands to the right of the unit. The reach
    // drops from 1.6 to 1.0, below the gap of 1.2; the opposite velocity brings the full 1.6 back.
    foe->Body()->SetVelocity({1.5f, 0});
    EXPECT_FALSE(ai.CanAttack(foe, *unit)) << "1.2 > 2 x 0.5";
    foe->Body()->SetVelocity({-1.5f, 0});
    EXPECT_TRUE(ai.CanAttack(foe, *unit)) << "coming closer";
}

// The foe stands 1 behind the friendly wall, so a spot beside it would lie behind the wall too and
// is moved out to 0.9 in front. With the foe at 0 the wall plays no part and the spot depends on
// the attack range alone.
TEST_F(AiTest, AnAttackSpotBehindTheOwnWallMovesToPointNineInFrontOfIt) {
    Unit* unit = Build(Friendly(), Unit::Type::RIZUVUREVA, {WallX(Friendly()) + 0.2f, kY});
    Unit* foe = Build(Enemy(), Unit::Type::RIZUVUREVA, {WallX(Friendly()) - 1, kY});
    Ai& ai = *Ai::Of(*unit);
    ai.target = foe;
    EXPECT_NEAR(ai.GetTargetAttackSpot().x, WallX(Friendly()) + 0.9f, 1e-4);
    foe->SetPosition({0, kY});
    EXPECT_NEAR(ai.GetTargetAttackSpot().x, -unit->attackRange * 0.7f, 1e-4) << "70 % of its range on its own side";
}

// ---------------------------------------------------------------- facing

TEST_F(AiTest, ATurnWithinHalfASecondOfTheLastIsIgnoredButRunToTargetTurnsAtOnce) {
    Unit* unit = Build(Friendly(), Unit::Type::RIZUVUREVA, {-20, kY});
    Ai& ai = *Ai::Of(*unit);
    // Lets more than the half second pass, so that the first turn below is accepted; the second
    // follows with no time in between and is dropped.
    RunSeconds(0.6);
    unit->directionFacing = 1;
    ai.FaceDirection(-1);
    EXPECT_EQ(unit->directionFacing, -1);
    ai.FaceDirection(1);
    EXPECT_EQ(unit->directionFacing, -1);

    // At this distance the attack spot falls where the unit already stands, so the turn must come
    // from facing the target and not from walking.
    Unit* foe = Build(Enemy(), Unit::Type::RIZUVUREVA, {-20 + ai.AttackFromRange(), kY});
    ai.target = foe;
    ai.RunToTarget();
    EXPECT_EQ(unit->directionFacing, 1);
}

// ---------------------------------------------------------------- the opponent-controlled unit

class OpponentAiTest : public DamageFixture {};

TEST_F(OpponentAiTest, WithoutAnEnemyStatueTheOpponentsUnitWandersTowardTheEnemyArmy) {
    GameTypeLevel& level = StartBattle<GameTypeLevel>();
    level.gameType = Level::GAME_TYPE::TOURNAMENT;
    Build(Friendly(), Unit::Type::RIZUVUREVA, {-10, kY});
    Unit* rival = Build(Enemy(), Unit::Type::RIZUVUREVA, {5, kY});
    Enemy().SetUnitSelected(rival);
    // The object is switched off as well as the team's pointer cleared, so the statue is gone from
    // the scene and the army is left as the goal.
    Friendly().statue->gameObject().SetActive(false);
    Friendly().statue = nullptr;
    Ai& ai = *Ai::Of(*rival);
    EXPECT_FALSE(ai.IsBeingUserControlledByPro()) << "no opponent";
    auto* opponent = engine->CreateObject("Rival")->AddComponent<Personality>();
    opponent->SetEnabled(false);  // here it only tells what kind of opponent the battle has
    level.personality = opponent;
    EXPECT_FALSE(ai.IsBeingUserControlledByPro()) << "an opponent who steers units but not well";
    opponent->userControlSkill = Personality::UserControlSkill::PRO;
    ASSERT_TRUE(ai.IsBeingUserControlledByPro());
    // Gives the team time to work out its average army position, which the wandering heads for.
    RunFrames(2);
    ASSERT_NEAR(Friendly().AverageMilitaryPositionX(), -10, 0.5f);

    // Each waypoint step is followed by one frame so that the movement takes effect. Starting at 5
    // with the army at -10, the rival must pass below 4 within 60 frames, and its chosen height
    // must stay on the battlefield.
    for (int i = 0; i < 60; ++i) {
        ai.MoveToWaypoint();
        RunFrames(1);
    }
    EXPECT_LT(rival->Position().x, 4);
    EXPECT_GE(ai.personalityControlledY, BattlefieldPresenter::BattlefieldBottom);
    EXPECT_LE(ai.personalityControlledY, BattlefieldPresenter::BattlefieldTop);
}

}  // namespace

// The kinds' own decisions in the real battle scene: the spear fighter's
// shield and spear throw, its head-butt, the sword fighter's jump, the miner's
// trip home, the statue and barricade that decide nothing, and every kind's
// step held while its unit is frozen or its AI is switched off.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "ai/Ai.h"
#include "ai/BarricadeAi.h"
#include "ai/MinerAi.h"
#include "ai/RizuvurevaAi.h"
#include "ai/StatueAi.h"
#include "ai/ZivizuvuAi.h"
#include "battle/Barricades.h"
#include "battle/Mines.h"
#include "platform/physics/Rigidbody.h"
#include "tests/units/DamageFixture.h"
#include "units/Barricade.h"
#include "units/Miner.h"
#include "units/Rizuvureva.h"
#include "units/Statue.h"
#include "units/Zivizuvu.h"

using namespace quendar;
using quendar::testing::DamageFixture;
using platform::Vec2;

namespace {

// Units share this y unless a case shifts one, so a difference in height comes only from the
// offset that the case names.
constexpr float kY = DamageFixture::kMiddleY;

class KindAiTest : public DamageFixture {
protected:
    void SetUp() override {
        DamageFixture::SetUp();
        StartBattle();
    }
    // Keeps the unit running along x for a moment, so that it plays its run.
    void KeepRunning(Unit& unit, float direction) {
        // The run is ordered again before every frame. These frames move the unit and the clock,
        // so callers set up whatever depends on position or time afterwards.
        for (int frame = 0; frame < 20; ++frame) {
            unit.Run(unit.runPower * direction, 0, true);
            RunFrames(1);
        }
    }
    static float VelocityX(const Unit& unit) { return unit.Body() ? unit.Body()->velocity().x : 0.f; }
};

// ---------------------------------------------------------------- the spear fighter's shield

enum class Foe { NONE, RIZUVUREVA, ARCHER, GIANT };

// One row of the shield's decision table: the situation to set up and, in blocks, whether a single
// UpdateBlock must raise the shield in it.
struct BlockCase {
    const char* name;
    bool running;     // it runs at its foe
    Foe foe;          // its target
    bool atFront;     // isAtFrontOfFormation
    float arrowsAgo;  // seconds since the enemy last had arrows in flight (< 0: never)
    bool threatened;  // the enemy's most forward unit within its threat reach
    bool garrison;    // its side garrisons, so it runs away
    bool blocks;
};

class ZivizuvuBlockTest : public KindAiTest, public ::testing::WithParamInterface<BlockCase> {};

// The values the decision reads are written straight into the AI and the enemy team, then
// UpdateBlock is called once. No frame may run after they are written, since a battle step could
// replace them with its own findings.
TEST_P(ZivizuvuBlockTest, TheShieldGoesUpUnderThreatAtTheFrontOrWhileArrowsFly) {
    const BlockCase c = GetParam();
    Friendly().Attack();  // in DEFEND a recent enemy shot would threaten too
    auto* zivizuvu = AsUnit<Zivizuvu>(Build(Friendly(), Unit::Type::ZIVIZUVU, {-20, kY}));
    ASSERT_NE(zivizuvu, nullptr);
    auto* ai = dynamic_cast<ZivizuvuAi*>(Ai::Of(*zivizuvu));
    ASSERT_NE(ai, nullptr);
    const Unit::Type foeType = c.foe == Foe::ARCHER ? Unit::Type::ARCHER
                               : c.foe == Foe::GIANT ? Unit::Type::GIANT
                                                     : Unit::Type::RIZUVUREVA;
    // From the fighter's start at -20 these are gaps of 8 and 30. The battle test below expects
    // the shield to go up only within safetyOffset + 13.1, so with the offset at zero the first is
    // inside the reach and the second far outside.
    Unit* foe = Build(Enemy(), foeType, {c.threatened ? -12.f : 10.f, kY});
    if (c.running) {
        KeepRunning(*zivizuvu, 1);
        ASSERT_TRUE(zivizuvu->IsRunning());
    }
    if (c.garrison) Friendly().Garrison();
    ai->safetyOffset = 0;
    ai->target = c.foe == Foe::NONE ? nullptr : foe;
    ai->isAtFrontOfFormation = c.atFront;
    ai->timeLastWasAttacking = static_cast<float>(engine->clock().UnscaledTime());  // no after-attack wait
    // A negative value leaves the field as the AI had it, which stands for no arrows so far.
    // Otherwise the time is set back from now: 29 and 31 fall on either side of a limit of about
    // thirty seconds.
    if (c.arrowsAgo >= 0) ai->_lastArrowThreatTime = Now() - c.arrowsAgo;
    // Set by hand because no frame runs between here and the call to work out who leads the enemy.
    Enemy().mostForwardUnit = foe;

    ai->UpdateBlock();

    // A raised shield stamps blockTime with the current time. The exact comparison holds only
    // because the clock has not moved since UpdateBlock; a frame in between would make every case
    // look unblocked.
    EXPECT_EQ(zivizuvu->blockTime == Now(), c.blocks) << c.name;
}

// Neighbouring cases mostly differ in one input, so a failure points at one condition. Running at
// an archer or a giant keeps the shield down even at the front with arrows flying, and so does
// running without a target, though standing without one does not. Garrisoning overrides front,
// arrows and threat together.
INSTANTIATE_TEST_SUITE_P(
    Cases, ZivizuvuBlockTest,
    ::testing::Values(BlockCase{"AtTheFront", false, Foe::RIZUVUREVA, true, -1, true, false, true},
                      BlockCase{"BehindTheFrontWithoutArrows", false, Foe::RIZUVUREVA, false, -1, true, false, false},
                      BlockCase{"BehindTheFrontWhileArrowsFly", false, Foe::RIZUVUREVA, false, 0, true, false, true},
                      BlockCase{"ArrowsTwentyNineSecondsAgo", false, Foe::RIZUVUREVA, false, 29, true, false, true},
                      BlockCase{"ArrowsThirtyOneSecondsAgo", false, Foe::RIZUVUREVA, false, 31, true, false, false},
                      BlockCase{"NoThreat", false, Foe::RIZUVUREVA, true, 0, false, false, false},
                      BlockCase{"RunningAtASwordFighter", true, Foe::RIZUVUREVA, true, -1, true, false, true},
                      BlockCase{"RunningAtAnArcher", true, Foe::ARCHER, true, 0, true, false, false},
                      BlockCase{"RunningAtAGiant", true, Foe::GIANT, true, 0, true, false, false},
                      BlockCase{"RunningWithoutATarget", true, Foe::NONE, true, 0, true, false, false},
                      BlockCase{"StandingWithoutATarget", false, Foe::NONE, true, -1, true, false, true},
                      BlockCase{"RunningAway", false, Foe::RIZUVUREVA, true, 0, true, true, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(KindAiTest, InTheBattleTheSpearFighterAtTheFrontRaisesItsShieldAsTheEnemyNears) {
    auto* zivizuvu = AsUnit<Zivizuvu>(Build(Friendly(), Unit::Type::ZIVIZUVU, {-20, kY}, true));
    Unit* foe = Build(Enemy(), Unit::Type::RIZUVUREVA, {0, kY});
    RunSeconds(6);  // past the first five seconds, which count as just after an enemy shot in DEFEND
    ASSERT_TRUE(Ai::Of(*zivizuvu)->isAtFrontOfFormation);
    EXPECT_FALSE(zivizuvu->IsBlocking()) << "nobody within its reach yet";
    bool blocked = false;
    // The foe is moved 0.05 a frame, up to 30 units in all, which is more than the 20 between the
    // two starting places. The loop stops at the first raised shield, so the gap measured
    // afterwards is the one at which it went up.
    for (int frame = 0; frame < 600 && !blocked; ++frame) {
        foe->SetPosition({foe->Position().x - 0.05f, kY});
        RunFrames(1);
        blocked = zivizuvu->IsBlocking();
    }
    EXPECT_TRUE(blocked);
    EXPECT_LT(std::fabs(foe->Position().x - zivizuvu->Position().x), Ai::Of(*zivizuvu)->safetyOffset + 13.1f);
}

// ---------------------------------------------------------------- the spear throw and the head-butt

struct ThrowCase {
    const char* name;
    bool enabled;
    float ahead;  // along the way it faces
    // Height of the target over the thrower: 0.4 still passes as level, 0.5 does not.
    float above;
    bool facing;
    bool throws;
};

class ZivizuvuThrowTest : public KindAiTest, public ::testing::WithParamInterface<ThrowCase> {};

// Target and facing are set after the units are built and Update is called directly, so the single
// step sees exactly the distance and height of the case.
TEST_P(ZivizuvuThrowTest, OneEnabledThrowAtATargetThreeToEightAheadAndLevel) {
    const ThrowCase c = GetParam();
    Friendly().Attack();
    auto* zivizuvu = AsUnit<Zivizuvu>(Build(Friendly(), Unit::Type::ZIVIZUVU, {-20, kY}, true));
    Unit* foe = Build(Enemy(), Unit::Type::RIZUVUREVA, {-20 + c.ahead, kY + c.above});
    auto& ai = *dynamic_cast<ZivizuvuAi*>(Ai::Of(*zivizuvu));
    if (c.enabled) ai.EnableASingleSpearThrow();
    ai.target = foe;
    zivizuvu->directionFacing = c.facing ? 1 : -1;

    ai.Update();

    EXPECT_EQ(zivizuvu->IsThrowingSpear(), c.throws) << c.name;
    // Only a throw uses up the permission. With the target at 8 nothing is thrown and the flag
    // stays true; at 3.1 the spear goes and the flag is false; without enabling it was never true.
    EXPECT_EQ(ai.canThrowASpear, c.enabled && !c.throws) << c.name << ": one throw per enabling";
}

// Both ends of the range are excluded: 3 and 8 give no throw, 3.1 and 7.9 do. The last three cases
// keep a distance of 5, well inside it, so only the permission, the facing or the height can
// decide them.
INSTANTIATE_TEST_SUITE_P(Cases, ZivizuvuThrowTest,
                         ::testing::Values(ThrowCase{"ThreeAhead", true, 3, 0, true, false},
                                           ThrowCase{"ThreePointOneAhead", true, 3.1f, 0, true, true},
                                           ThrowCase{"SevenPointNineAhead", true, 7.9f, 0, true, true},
                                           ThrowCase{"EightAhead", true, 8, 0, true, false},
                                           ThrowCase{"NotEnabled", false, 5, 0, true, false},
                                           ThrowCase{"FacingAway", true, 5, 0, false, false},
                                           ThrowCase{"HalfAbove", true, 5, 0.5f, true, false},
                                           ThrowCase{"NearlyLevel", true, 5, 0.4f, true, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(KindAiTest, OneAttackInTwentyIsAHeadButtThatEndsTheStep) {
    // The chance is tested as strictly below 0.05, so a draw of exactly 0.05 is already a plain
    // attack.
    const std::pair<float, bool> draws[] = {{0.04f, true}, {0.05f, false}};
    for (auto [draw, headButts] : draws) {
        // A new fighter for each draw, because the one before is still in the middle of its
        // attack.
        auto* zivizuvu = AsUnit<Zivizuvu>(Build(Friendly(), Unit::Type::ZIVIZUVU, {-20, kY}));
        auto& ai = *Ai::Of(*zivizuvu);
        // Scripted after Build and right before Attack, so that no draw made while building the
        // unit can use up the value meant for the attack.
        engine->random().Script({draw});
        // The return value tells the caller whether the step is over: true for the head-butt,
        // false for the plain attack, although both leave the fighter attacking.
        EXPECT_EQ(ai.Attack(), headButts) << draw;
        EXPECT_EQ(zivizuvu->IsInHeadButtAnimation(), headButts) << draw;
        EXPECT_TRUE(zivizuvu->IsAttacking(false)) << draw << ": a head-butt or a plain attack";
    }
}

// ---------------------------------------------------------------- the sword fighter's jump

struct JumpCase {
    const char* name;
    // Place in the formation counted from the front: columns 0 and 1 may jump, column 2 may not.
    int column;
    float speed;   // its own run along x
    float miss;    // how far from the attack spot it would be a second from now
    float above;   // the target's height over it
    bool abilities;
    bool jumps;
};

class RizuvurevaJumpTest : public KindAiTest, public ::testing::WithParamInterface<JumpCase> {};

TEST_P(RizuvurevaJumpTest, AFrontFighterRunningFastJumpsWhenItWouldLandOnItsSpot) {
    const JumpCase c = GetParam();
    Friendly().Attack();
    auto* rizuvureva = AsUnit<Rizuvureva>(Build(Friendly(), Unit::Type::RIZUVUREVA, {-20, kY}, true));
    auto& ai = *dynamic_cast<RizuvurevaAi*>(Ai::Of(*rizuvureva));
    // Where it stands to hit a still target: AttackFromRange short of it.
    Unit* foe = Build(Enemy(), Unit::Type::RIZUVUREVA, {-20 + c.speed + c.miss + ai.AttackFromRange(), kY + c.above});
    // Eleven seconds back, so that the time since the last jump is not what holds a case down.
    rizuvureva->lastJumpAttack = Now() - 11;
    rizuvureva->isAbleToUseAbilities = c.abilities;
    rizuvureva->directionFacing = 1;
    // The velocity is given directly, so the landing point is known. At speed 3 a second takes the
    // fighter from -20 to -17, and with no miss the foe stands AttackFromRange beyond that, which
    // makes -17 the attack spot.
    rizuvureva->Body()->SetVelocity({c.speed, 0});
    ai.target = foe;
    ai.colInFormation = c.column;

    ai.Update();

    EXPECT_EQ(rizuvureva->IsInJumpAttack(), c.jumps) << c.name;
}

// A miss of 0.04 is accepted and 0.06 is not; a height of 0.2 is accepted and 0.32 is not. TooSlow
// has its foe placed for a speed of 1.9, so it would land exactly on its spot and fails on speed
// alone.
INSTANTIATE_TEST_SUITE_P(Cases, RizuvurevaJumpTest,
                         ::testing::Values(JumpCase{"ColumnZero", 0, 3, 0, 0, true, true},
                                           JumpCase{"ColumnOne", 1, 3, 0.04f, 0.2f, true, true},
                                           JumpCase{"ColumnTwo", 2, 3, 0, 0, true, false},
                                           JumpCase{"TooSlow", 0, 1.9f, 0, 0, true, false},
                                           JumpCase{"WouldLandShort", 0, 3, 0.06f, 0, true, false},
                                           JumpCase{"NotLevel", 0, 3, 0, 0.32f, true, false},
                                           JumpCase{"AbilitiesOff", 0, 3, 0, 0, false, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------- the miner's trip home

class MinerHomeTest : public KindAiTest, public ::testing::WithParamInterface<float> {};

// The parameter is the start's offset from the wall along x. A negative one puts the miner behind
// the wall, so it has to walk forwards to get home.
TEST_P(MinerHomeTest, AMinerWithAFullBagWalksStraightToItsWallAndPays) {
    const float wall = WallX(Friendly());
    const float start = wall + GetParam();
    // Placed 0.4 off the middle line, so that a path bending towards that line would show in the
    // check of y below.
    auto* miner = AsUnit<Miner>(Build(Friendly(), Unit::Type::MINER, {start, kY + 0.4f}, true));
    miner->goldInBag = miner->bagSize;
    const int gold = Friendly().Gold();
    RunSeconds(0.5);
    EXPECT_TRUE(static_cast<MinerAi&>(*Ai::Of(*miner))._isReturningToBaseWithGold);
    EXPECT_NEAR(miner->Position().y, kY + 0.4f, 0.05f) << "straight along x";
    // Absolute distances make the same check work from both sides of the wall.
    EXPECT_LT(std::fabs(miner->Position().x - wall), std::fabs(start - wall));
    // The cap of 900 frames only keeps a miner that never arrives from hanging the test; normally
    // the loop ends once the bag has been emptied.
    for (int frame = 0; frame < 60 * 15 && miner->goldInBag > 0; ++frame) RunFrames(1);
    EXPECT_EQ(miner->goldInBag, 0);
    // The bag empties first and the AI clears its returning flag in a later step, so it is given
    // two frames to notice.
    RunFrames(2);
    EXPECT_FALSE(static_cast<MinerAi&>(*Ai::Of(*miner))._isReturningToBaseWithGold);
    // At least the bag's worth, which leaves room for any other gold the side receives during the
    // walk.
    EXPECT_GE(Friendly().Gold(), gold + miner->bagSize);
}

// From the field, and from behind its own wall (where the player may let a miner go).
INSTANTIATE_TEST_SUITE_P(AheadOfTheWall, MinerHomeTest, ::testing::Values(12.f, -3.f));

TEST_F(KindAiTest, AMinerPassingItsStatueStepsAsideOfItLikeAnyUnit) {
    const Vec2 statue = AsUnit(Friendly().statue)->Position();
    // Start, statue and goal lie on one line, from 2 before the statue to 3 past it, so the
    // straight way leads right through the statue.
    auto* miner = AsUnit<Miner>(Build(Friendly(), Unit::Type::MINER, statue - Vec2{2, 0}));
    Ai& ai = *Ai::Of(*miner);
    float widest = 0;  // its greatest distance off the statue's line while beside it
    for (int frame = 0; frame < 120; ++frame) {
        // The order is repeated every frame, as an AI step would do it, so the detour is worked
        // out anew from where the miner stands now.
        ai.RunToPosition(statue + Vec2{3, 0}, false, true, true);
        RunFrames(1);
        // Only frames within half a unit of the statue along x count. A miner that never gets
        // there leaves widest at 0 and fails the check below.
        if (std::fabs(miner->Position().x - statue.x) < 0.5f)
            widest = std::max(widest, std::fabs(miner->Position().y - statue.y));
    }
    EXPECT_GT(widest, 0.45f) << "it heads for 0.7 off the statue's line, not into the statue";
    EXPECT_GT(miner->Position().x, statue.x + 2) << "and gets past";
}

TEST_F(KindAiTest, AMinerAttackedByAMinerFightsBackInsteadOfMining) {
    Mine* mine = controller().GetMines()->CreateMine({-10, kY, 0});
    RunFrames(1);
    auto* miner = AsUnit<Miner>(Build(Friendly(), Unit::Type::MINER, {-12, kY}, true));
    auto* rival = AsUnit<Miner>(Build(Enemy(), Unit::Type::MINER, {-11.7f, kY}));
    auto& ai = static_cast<MinerAi&>(*Ai::Of(*miner));
    // The first step, with no attack yet, has to choose the mine. Without it the later check that
    // the miner is not mining would prove little.
    ai.Update();
    ASSERT_EQ(ai.currentMine.Get(), mine);
    EXPECT_FALSE(ai.IsBeingAttackedByAnotherMiner());

    miner->lastInflictor = rival;  // just hit by it
    // The inflictor and the time of the hit go together: the rival counts as an attacker because
    // the damage is recent.
    miner->lastDamagedTime = Now();
    // Target and facing are set by hand so that the swing can start within the one Update that
    // follows. The rival stands only 0.3 ahead, so no walking is needed first.
    ai.target = rival;
    miner->directionFacing = 1;
    ai.Update();
    EXPECT_TRUE(ai.IsBeingAttackedByAnotherMiner());
    EXPECT_FALSE(ai.NeedsToRunAway());
    EXPECT_TRUE(miner->IsAttacking(false)) << "it swings at the rival";
    EXPECT_FALSE(miner->IsMining());
}

// ---------------------------------------------------------------- the statue and the barricade

TEST_F(KindAiTest, StatuesAndBarricadesDecideNothing) {
    Unit* barricade = AsUnit(controller().GetBarricades()->InitBarricade(nullptr, -10));
    Unit* statue = AsUnit(Friendly().statue);
    ASSERT_NE(barricade, nullptr);
    ASSERT_NE(statue, nullptr);
    // The casts make sure that each unit carries the AI of its own kind, so the stillness checked
    // below belongs to these classes.
    EXPECT_NE(dynamic_cast<BarricadeAi*>(Ai::Of(*barricade)), nullptr);
    EXPECT_NE(dynamic_cast<StatueAi*>(Ai::Of(*statue)), nullptr);
    for (Unit* still : {barricade, statue}) {
        // A foe one unit away gives each of them something to react to, so an empty target
        // afterwards is not just for want of an enemy.
        Build(Enemy(), Unit::Type::RIZUVUREVA, still->Position() + Vec2{1, 0});
        const Vec2 at = still->Position();
        const float facing = still->directionFacing;
        for (int step = 0; step < 30; ++step) {
            // Called by hand as well as through the frames, so that the AI takes its steps even if
            // the frame would not run it.
            Ai::Of(*still)->Update();
            RunFrames(1);
        }
        EXPECT_EQ(Ai::Of(*still)->target.Get(), nullptr);
        EXPECT_NEAR(Vec2::Distance(still->Position(), at), 0, 1e-4);
        EXPECT_EQ(still->directionFacing, facing);
    }
}

// ---------------------------------------------------------------- a held step

struct HeldCase {
    const char* name;
    Unit::Type type;
    bool frozen;  // else its AI is switched off
};

// Every kind gets a situation that invites its own action, and a single Update must then leave
// everything as it was. A kind that acts before asking the base whether the step is allowed fails
// here.
class HeldStepTest : public KindAiTest, public ::testing::WithParamInterface<HeldCase> {};

// Nothing of a kind's own step acts before the base's guard: no spear, no jump, no mine.
TEST_P(HeldStepTest, AFrozenUnitOrOneWithItsAiOffTakesNoStep) {
    const HeldCase c = GetParam();
    Friendly().Attack();
    controller().GetMines()->CreateMine({-10, kY, 0});
    RunFrames(1);
    Unit* unit = Build(Friendly(), c.type, {-20, kY}, true);
    // Five ahead and level is a valid spear throw in the table above, so with the throw enabled
    // only the guard can keep the spear in hand.
    Unit* foe = Build(Enemy(), Unit::Type::RIZUVUREVA, {-20 + 5, kY});
    Ai& ai = *Ai::Of(*unit);
    ai.target = foe;
    unit->directionFacing = 1;
    if (auto* zivizuvu = dynamic_cast<ZivizuvuAi*>(&ai)) zivizuvu->EnableASingleSpearThrow();
    if (auto* rizuvureva = dynamic_cast<Rizuvureva*>(unit)) {
        rizuvureva->lastJumpAttack = Now() - 11;
        // Moves the foe to where a run at speed 3 ends on the attack spot after a second, the same
        // numbers as the jump that succeeds in ColumnZero.
        foe->SetPosition({-20 + 3 + ai.AttackFromRange(), kY});
        unit->Body()->SetVelocity({3, 0});
    }
    // The two ways to hold a unit are tried one at a time, so neither can hide a missing check for
    // the other.
    if (c.frozen)
        unit->hasBeenFrozen = true;
    else
        unit->IsAiDisabled(true);

    ai.Update();

    // A step that did run could drop or replace the target, so finding the same foe shows that not
    // even the choice of target took place.
    EXPECT_EQ(ai.target.Get(), foe) << c.name;
    EXPECT_FALSE(unit->IsAttacking(false)) << c.name;
    if (auto* miner = dynamic_cast<MinerAi*>(&ai)) {
        EXPECT_EQ(miner->currentMine.Get(), nullptr) << c.name;
    }
    if (auto* zivizuvu = dynamic_cast<ZivizuvuAi*>(&ai)) {
        // The permission is still unspent, which rules out a throw that had already begun.
        EXPECT_TRUE(zivizuvu->canThrowASpear) << c.name;
    }
}

// Each kind appears once frozen and once with its AI off, since each overrides the step in its own
// class and could miss either condition by itself.
INSTANTIATE_TEST_SUITE_P(Kinds, HeldStepTest,
                         ::testing::Values(HeldCase{"FrozenMiner", Unit::Type::MINER, true},
                                           HeldCase{"MinerWithItsAiOff", Unit::Type::MINER, false},
                                           HeldCase{"FrozenZivizuvu", Unit::Type::ZIVIZUVU, true},
                                           HeldCase{"ZivizuvuWithItsAiOff", Unit::Type::ZIVIZUVU, false},
                                           HeldCase{"FrozenRizuvureva", Unit::Type::RIZUVUREVA, true},
                                           HeldCase{"RizuvurevaWithItsAiOff", Unit::Type::RIZUVUREVA, false}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace

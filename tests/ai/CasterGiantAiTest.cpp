// The mage's, the healer's and the giant's own decisions in the real battle
// scene: when the giant quakes, when the mage summons and whom it may blast
// from where, and the healer in a battle healing the hurt friend beside it.
#include <gtest/gtest.h>

#include <string>

#include "ai/Ai.h"
#include "ai/DurozovoAi.h"
#include "ai/GiantAi.h"
#include "battle/Team.h"
#include "tests/units/DamageFixture.h"
#include "units/Durozovo.h"
#include "units/Giant.h"
#include "units/Veduv.h"

using namespace quendar;
using quendar::testing::DamageFixture;

namespace {

constexpr float kY = DamageFixture::kMiddleY;

class CasterGiantAiTest : public DamageFixture {
protected:
    void SetUp() override {
        DamageFixture::SetUp();
        StartBattle();
        Friendly().Attack();
    }
};

// ---------------------------------------------------------------- the giant's earthquake

struct QuakeCase {
    const char* name;
    bool allowed;    // the template's canAiCastStun
    bool hasTarget;
    float spotGap;   // from the giant to its target's attack spot along x
    bool quakes;
};

class GiantQuakeAiTest : public CasterGiantAiTest, public ::testing::WithParamInterface<QuakeCase> {};

TEST_P(GiantQuakeAiTest, TheGiantQuakesWhenItsTargetsAttackSpotIsNear) {
    const QuakeCase c = GetParam();
    auto* giant = AsUnit<Giant>(Build(Friendly(), Unit::Type::GIANT, {-10, kY}, true));
    auto& ai = *dynamic_cast<GiantAi*>(Ai::Of(*giant));
    giant->canAiCastStun = c.allowed;
    Unit* foe = Build(Enemy(), Unit::Type::RIZUVUREVA, {-10, kY});
    // The attack spot stands AttackFromRange before a still target.
    foe->SetPosition({-10 + c.spotGap + ai.AttackFromRange(), kY});
    ai.target = c.hasTarget ? foe : nullptr;
    ASSERT_EQ(ai.ShouldCastStun(), c.quakes) << c.name;
    ai.Update();
    EXPECT_EQ(giant->lastStunCast == Now(), c.quakes) << c.name;
}

INSTANTIATE_TEST_SUITE_P(Cases, GiantQuakeAiTest,
                         ::testing::Values(QuakeCase{"SpotNear", true, true, 2.4f, true},
                                           QuakeCase{"SpotTooFar", true, true, 2.6f, false},
                                           QuakeCase{"NotAllowed", false, true, 1, false},
                                           QuakeCase{"NoTarget", true, false, 1, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------- the mage's reach and summons

struct ReachCase {
    const char* name;
    bool statue;  // the target is the enemy statue
    float share;  // its distance, in units of the mage's reach
    bool attacks;
};

class DurozovoReachTest : public CasterGiantAiTest, public ::testing::WithParamInterface<ReachCase> {};

TEST_P(DurozovoReachTest, TheMageBlastsWithinFourFifthsOfItsReachAndAStatueFromHalfAsFar) {
    const ReachCase c = GetParam();
    Unit* foe = c.statue ? AsUnit(Enemy().statue) : Build(Enemy(), Unit::Type::RIZUVUREVA, {0, kY});
    const float foeX = c.statue ? foe->Position().x : 0.f;
    auto* mage = AsUnit<Durozovo>(Build(Friendly(), Unit::Type::DUROZOVO, {foeX, kY}, true));
    auto& ai = *dynamic_cast<DurozovoAi*>(Ai::Of(*mage));
    const float reach = (ai.colInFormation == 1 ? mage->attackRangeSecondLine : mage->attackRange) * (c.statue ? 0.5f : 1.f);
    mage->SetPosition({foeX - c.share * reach, kY});
    EXPECT_EQ(ai.CanAttack(foe, *mage), c.attacks) << c.name;
}

INSTANTIATE_TEST_SUITE_P(Cases, DurozovoReachTest,
                         ::testing::Values(ReachCase{"WithinFourFifths", false, 0.79f, true},
                                           ReachCase{"PastFourFifths", false, 0.81f, false},
                                           ReachCase{"StatueWithinFourFifthsOfHalf", true, 0.79f, true},
                                           ReachCase{"StatuePastFourFifthsOfHalf", true, 0.81f, false}),
                         [](const auto& info) { return std::string(info.param.name); });

struct SummonCase {
    const char* name;
    Team::Stance stance;
    bool summons;
};

class DurozovoSummonAiTest : public CasterGiantAiTest, public ::testing::WithParamInterface<SummonCase> {};

TEST_P(DurozovoSummonAiTest, TheMageSummonsUnlessItsSideGarrisons) {
    const SummonCase c = GetParam();
    // Just out past its wall, so that defending does not send it back.
    auto* mage = AsUnit<Durozovo>(Build(Friendly(), Unit::Type::DUROZOVO, {WallX(Friendly()) + 2, kY}, true));
    mage->lastSummonCast = -Durozovo::SUMMON_COOLDOWN;
    if (c.stance == Team::Stance::GARRISON) Friendly().Garrison();
    if (c.stance == Team::Stance::DEFEND) Friendly().Defend();
    Ai::Of(*mage)->Update();
    EXPECT_EQ(Track(*mage, Unit::kBodyTrack) == mage->summonAnimation, c.summons) << c.name;
}

INSTANTIATE_TEST_SUITE_P(Cases, DurozovoSummonAiTest,
                         ::testing::Values(SummonCase{"Attacking", Team::Stance::ATTACK, true},
                                           SummonCase{"Defending", Team::Stance::DEFEND, true},
                                           SummonCase{"Garrisoned", Team::Stance::GARRISON, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------- the healer in battle

TEST_F(CasterGiantAiTest, InTheBattleTheHealerHealsTheHurtFriendBesideIt) {
    Build(Friendly(), Unit::Type::VEDUV, {-10, kY}, true);
    Unit* hurt = Build(Friendly(), Unit::Type::RIZUVUREVA, {-9, kY});
    hurt->health = hurt->MaxHealth() / 4;
    const float before = hurt->health;
    RunSeconds(5);
    EXPECT_GT(hurt->health, before);
}

}  // namespace

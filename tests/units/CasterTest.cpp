// The mage and the healer in the real battle scene: the blast's three targets
// and who it never reaches, one cast per hit event, the minions of a reused
// or stunned mage, and whom a heal lands on.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ai/Ai.h"
#include "ai/VeduvAi.h"
#include "battle/Team.h"
#include "progress/CampaignData.h"
#include "tests/units/DamageFixture.h"
#include "units/Durozovo.h"
#include "units/Veduv.h"

namespace quendar::testing {
namespace {

constexpr float kY = DamageFixture::kMiddleY;

// Tests start a cast or heal, let the animation reach its hit event through RunCast, then read the
// outcome from health, stun state or minion lists. SetUp starts the battle first, so walls,
// statues and teams are in place.
class CasterTest : public DamageFixture {
protected:
    void SetUp() override {
        DamageFixture::SetUp();
        StartBattle();
    }
    // A mage whose two casts are ready (a mage's first casts wait their cooldowns from the clock's start).
    Durozovo* Mage(platform::Vec2 at) {
        auto* mage = AsUnit<Durozovo>(Build(Friendly(), Unit::Type::DUROZOVO, at));
        // Putting both stamps one stun cooldown before zero makes the elapsed time already equal
        // STUN_COOLDOWN when the clock reads 0.
        if (mage) mage->lastStunCast = mage->lastSummonCast = -Durozovo::STUN_COOLDOWN;
        return mage;
    }
    // Runs until the body track has played the animation through its hit event.
    void RunCast(Unit& unit, const std::string& animation) {
        // A fatal assertion leaves only this helper, so the calling test still runs its own checks
        // afterwards.
        ASSERT_EQ(Track(unit, Unit::kBodyTrack), animation);
        RunSeconds(1.3);
    }
    // Tells a hit only by missing health, so it suits units that were built at full health and
    // have not been healed since.
    static bool Struck(const Unit& u) { return u.health < u.MaxHealth(); }
};

// ---------------------------------------------------------------- the blast

struct BlastCase {
    const char* name;
    std::vector<float> ahead;   // the enemies' places along the mage's facing, in build order
    bool nearEnemyWall;         // the mage stands 2 before the enemy's wall, so +3 is behind it
    // Entry i belongs to the enemy at ahead[i], so both lists need the same length; the test
    // indexes this one by the enemies built.
    std::vector<bool> struck;
};

class DurozovoBlastTest : public CasterTest, public ::testing::WithParamInterface<BlastCase> {};

TEST_P(DurozovoBlastTest, TheBlastStunsAndDamagesTheFirstThreeInFrontOutInTheOpen) {
    const BlastCase c = GetParam();
    // In the wall case an enemy at +1 stands 1 before the wall and one at +3 stands 1 behind it,
    // both within the blast's reach, so only the wall can spare the second.
    const float x = c.nearEnemyWall ? WallX(Enemy()) - 2 : 0.f;
    Durozovo* mage = Mage({x, kY});
    ASSERT_NE(mage, nullptr);
    mage->directionFacing = 1;
    std::vector<Unit*> foes;
    // Build order matters, because it decides which three of four eligible enemies are struck.
    for (float ahead : c.ahead) foes.push_back(Build(Enemy(), Unit::Type::RIZUVUREVA, {x + ahead, kY}));

    mage->CastStun();
    RunCast(*mage, mage->stunAnimation);

    for (std::size_t i = 0; i < foes.size(); ++i) {
        EXPECT_EQ(Struck(*foes[i]), c.struck[i]) << c.name << " foe " << i;
        // Damage and stun must go together: a spared enemy has neither, and a struck one is still
        // stunned when the run ends.
        EXPECT_EQ(foes[i]->IsStunned(), c.struck[i]) << c.name << " foe " << i;
    }
}

// The first two rows use the same four places in opposite order. In the second, the enemy at 1 is
// the nearest yet is spared because it was built last, so order and not distance picks the three.
// The 4.4 and 4.6 pair brackets the reach between those distances.
INSTANTIATE_TEST_SUITE_P(
    Cases, DurozovoBlastTest,
    ::testing::Values(BlastCase{"FourInFront", {1, 1.5f, 2, 2.5f}, false, {true, true, true, false}},
                      BlastCase{"TheFourthListedIsSparedWhereverItStands", {2.5f, 2, 1.5f, 1}, false,
                                {true, true, true, false}},
                      BlastCase{"BehindTheMage", {-1, 1}, false, {false, true}},
                      BlastCase{"OutOfReach", {4.4f, 4.6f}, false, {true, false}},
                      BlastCase{"BehindTheirWall", {1, 3}, true, {true, false}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(CasterTest, TheStatueTakesTheBlastWithoutUsingUpOneOfTheThree) {
    Unit* statue = AsUnit(Enemy().statue);
    ASSERT_NE(statue, nullptr);
    const float x = statue->Position().x - 2;
    Durozovo* mage = Mage({x, statue->Position().y});
    mage->directionFacing = 1;
    std::vector<Unit*> foes;
    for (float ahead : {0.5f, 1.f, 1.5f}) foes.push_back(Build(Enemy(), Unit::Type::RIZUVUREVA, {x + ahead, kY}));

    // Asking for the targets before casting checks the selection on its own: three fighters plus
    // the statue make four, with the statue last. The cast below then checks that all four are
    // really hurt.
    const std::vector<Unit*> targets = mage->BlastTargets();
    ASSERT_EQ(targets.size(), 4u);
    EXPECT_EQ(targets.back(), statue);
    const float statueBefore = statue->health;
    mage->CastStun();
    RunCast(*mage, mage->stunAnimation);
    for (Unit* foe : foes) EXPECT_TRUE(Struck(*foe));
    EXPECT_LT(statue->health, statueBefore);
}

TEST_F(CasterTest, OneCastStrikesOnceHoweverManyHitEventsItsAnimationSends) {
    Durozovo* mage = Mage({0, kY});
    mage->directionFacing = 1;
    Unit* foe = Build(Enemy(), Unit::Type::RIZUVUREVA, {1, kY});
    mage->CastStun();
    RunFrames(2);
    // Calling Hit by hand, two frames into the cast, plays the part of the first hit event.
    mage->Hit();
    const float afterFirst = foe->health;
    // Without a first strike that really lands, the equality at the end would hold for nothing.
    ASSERT_LT(afterFirst, foe->MaxHealth());
    mage->Hit();
    RunSeconds(1.3);  // the animation's own event comes too
    EXPECT_EQ(foe->health, afterFirst);
}

// ---------------------------------------------------------------- minions

TEST_F(CasterTest, ASummonCallsOneMinionForTheMagesSide) {
    Durozovo* mage = Mage({0, kY});
    const int before = Friendly().NumberOfUnitsOfType(Unit::Type::MINION);
    mage->CastSummon();
    RunCast(*mage, mage->summonAnimation);
    // The summon has to show in two places, the team's count of minions and the mage's own list.
    EXPECT_EQ(Friendly().NumberOfUnitsOfType(Unit::Type::MINION), before + 1);
    ASSERT_EQ(mage->minions.size(), 1u);
    EXPECT_EQ(mage->minions[0].Get()->team, &Friendly());
}

TEST_F(CasterTest, AReusedMageStartsWithNoMinions) {
    Durozovo* mage = Mage({0, kY});
    mage->CastSummon();
    RunCast(*mage, mage->summonAnimation);
    ASSERT_EQ(mage->minions.size(), 1u);
    // The mage leaves with a minion still listed, and the frame that follows lets the pool take it
    // back before the next build.
    mage->RemoveWithoutKilling();
    RunFrames(1);
    Durozovo* again = Mage({0, kY});
    ASSERT_EQ(again, mage) << "the pool hands the same mage back";
    // A list carried over from the earlier life would also count against the new mage's limit.
    EXPECT_TRUE(again->minions.empty());
    EXPECT_FALSE(again->IsAtMaxMinions());
}

TEST_F(CasterTest, AStunnedMageDoesNotSummon) {
    Durozovo* mage = Mage({0, kY});
    mage->Stun(3, false);
    ASSERT_TRUE(mage->IsStunned());
    EXPECT_FALSE(mage->CanSummon());
    // The cast is called although CanSummon has just said no, so CastSummon itself must hold back
    // and not rely on its caller asking first.
    mage->CastSummon();
    // Waits as long as a real cast would need, so a summon arriving late at a hit event would
    // still be caught.
    RunSeconds(1.3);
    EXPECT_TRUE(mage->minions.empty());
    EXPECT_NE(Track(*mage, Unit::kBodyTrack), mage->summonAnimation);
}

TEST_F(CasterTest, TheEnemyMageMayKeepTwoMinionsAndOneMorePerDifficulty) {
    Durozovo* friendly = Mage({0, kY});
    auto* enemy = AsUnit<Durozovo>(Build(Enemy(), Unit::Type::DUROZOVO, {5, kY}));
    EXPECT_EQ(friendly->maxMinions, Durozovo::MIN_SPAWNED_MINIONS);
    // The difficulty's numeric value is added to the base, so a value of 1 lets the enemy mage
    // keep one minion more than the friendly one.
    EXPECT_EQ(enemy->maxMinions, Durozovo::MIN_SPAWNED_MINIONS + static_cast<int>(CampaignData::Of(*engine).difficulty));
}

// ---------------------------------------------------------------- heals

enum class Patient { HURT, FULL, DEAD, GARRISONED, FAR, ENEMY, STATUE };

struct HealTargetCase {
    const char* name;
    Patient patient;
    bool chosen;
};

class VeduvTargetTest : public CasterTest, public ::testing::WithParamInterface<HealTargetCase> {};

// Places one patient per case and checks whether the healer's Ai settles on it. Each refused row
// is set up so that, as far as possible, only the named condition stands in the way.
TEST_P(VeduvTargetTest, TheHealerChoosesAHurtFriendInReach) {
    const HealTargetCase c = GetParam();
    auto* healer = AsUnit<Veduv>(Build(Friendly(), Unit::Type::VEDUV, {0, kY}));
    auto* ai = dynamic_cast<VeduvAi*>(Ai::Of(*healer));
    ASSERT_NE(ai, nullptr);
    Unit* patient = nullptr;
    switch (c.patient) {
    case Patient::STATUE:
        patient = AsUnit(Friendly().statue);
        // Standing at the statue rules out distance as the reason it is not chosen.
        healer->SetPosition(patient->Position());
        break;
    case Patient::ENEMY: patient = Build(Enemy(), Unit::Type::RIZUVUREVA, {1, kY}); break;
    // Half a unit past the healer's own range, so the case stays out of reach if that range
    // changes.
    case Patient::FAR: patient = Build(Friendly(), Unit::Type::RIZUVUREVA, {healer->attackRange + 0.5f, kY}); break;
    default: patient = Build(Friendly(), Unit::Type::RIZUVUREVA, {1, kY}); break;
    }
    ASSERT_NE(patient, nullptr);
    // The others are halved, so being unhurt cannot explain why an enemy, a far friend or the
    // statue is passed over.
    if (c.patient != Patient::FULL) patient->health = patient->MaxHealth() / 2;
    if (c.patient == Patient::DEAD) patient->health = 0;
    if (c.patient == Patient::GARRISONED) {
        // Healer and patient stay 1 apart, as in the plain hurt case, so the garrison and not the
        // reach decides.
        patient->SetPosition({WallX(Friendly()) - 1, kY});
        healer->SetPosition({WallX(Friendly()), kY});
        Friendly().Garrison();
        RunFrames(1);
    }
    // Repeating the update keeps the outcome from hanging on what a single call happens to do.
    for (int i = 0; i < 200; ++i) ai->UpdateTarget();
    // Where no choice is expected, the target may be none or another unit; it just must not be
    // this patient.
    EXPECT_EQ(ai->target.Get() == patient, c.chosen) << c.name;
}

INSTANTIATE_TEST_SUITE_P(Cases, VeduvTargetTest,
                         ::testing::Values(HealTargetCase{"AHurtFriend", Patient::HURT, true},
                                           HealTargetCase{"AFriendAtFullHealth", Patient::FULL, false},
                                           HealTargetCase{"ADeadFriend", Patient::DEAD, false},
                                           HealTargetCase{"AGarrisonedFriend", Patient::GARRISONED, false},
                                           HealTargetCase{"AFriendOutOfReach", Patient::FAR, false},
                                           HealTargetCase{"AHurtEnemy", Patient::ENEMY, false},
                                           HealTargetCase{"TheHurtStatue", Patient::STATUE, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(CasterTest, TheHealerPrefersTheMoreHurtOfTwoFriends) {
    auto* healer = AsUnit<Veduv>(Build(Friendly(), Unit::Type::VEDUV, {0, kY}));
    Unit* scratched = Build(Friendly(), Unit::Type::RIZUVUREVA, {1, kY});
    // Both friends stand 1 away on opposite sides, so only their health, 0.9 against 0.3 of the
    // maximum, sets them apart.
    Unit* wounded = Build(Friendly(), Unit::Type::RIZUVUREVA, {-1, kY});
    scratched->health = scratched->MaxHealth() * 0.9f;
    wounded->health = wounded->MaxHealth() * 0.3f;
    auto* ai = Ai::Of(*healer);
    // Starting on the less hurt friend makes the Ai give up a target it already has, which is
    // harder than picking from nothing.
    ai->target = scratched;
    for (int i = 0; i < 200; ++i) ai->UpdateTarget();
    EXPECT_EQ(ai->target.Get(), wounded);
}

TEST_F(CasterTest, AHealLandsOnItsTargetAfterTheHealersFirstSecond) {
    auto* healer = AsUnit<Veduv>(Build(Friendly(), Unit::Type::VEDUV, {0, kY}));
    Unit* patient = Build(Friendly(), Unit::Type::RIZUVUREVA, {1, kY});
    patient->health = 50;
    Ai::Of(*healer)->target = patient;
    healer->Attack();
    EXPECT_NE(Track(*healer, Unit::kBodyTrack), healer->healingAnimation) << "not in its first second";
    // Carries the healer past its first second, after which the same Attack call starts the heal.
    RunSeconds(1.1);
    healer->Attack();
    RunCast(*healer, healer->healingAnimation);
    // The exact sum shows that the cast healed once and by the full amount.
    EXPECT_FLOAT_EQ(patient->health, 50 + healer->healAmount);
}

TEST_F(CasterTest, AHealNeverReachesAFriendWhoDiedMeanwhile) {
    auto* healer = AsUnit<Veduv>(Build(Friendly(), Unit::Type::VEDUV, {0, kY}));
    Unit* patient = Build(Friendly(), Unit::Type::RIZUVUREVA, {1, kY});
    RunSeconds(1.1);
    patient->health = 100;
    Ai::Of(*healer)->target = patient;
    healer->Attack();
    ASSERT_EQ(Track(*healer, Unit::kBodyTrack), healer->healingAnimation);
    // The friend dies after the heal has begun and before its hit event, so the heal comes due on
    // a dead target.
    patient->KillWithoutInflictor();
    // Both counts are taken after the death, so whatever the death itself changed is already in
    // them and only a later effect of the heal could shift them.
    const int population = Friendly().GetPopulation();
    const std::size_t units = Friendly().units.size();
    RunSeconds(1.3);
    EXPECT_TRUE(patient->IsDead());
    EXPECT_EQ(patient->health, 0);
    EXPECT_EQ(patient->team, &Friendly());
    EXPECT_EQ(Friendly().GetPopulation(), population);
    EXPECT_EQ(Friendly().units.size(), units);
}

}  // namespace
}  // namespace quendar::testing

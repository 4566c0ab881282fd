/*
 * Strikes units in a running battle and compares health lost, sounds, floating numbers and
 * achievements with worked-out values. Most tests send one blow straight into the damage code
 * through a shared helper, so distance and aim play no part; the melee and splash tests let the
 * attacker find its own victim. Units stand with their AI off, which keeps positions and facings
 * as each test set them. A blow counts as coming from behind when its direction has the same sign
 * as the target's facing, so tests on other factors must watch that sign. Checks mostly follow the
 * blow without running a frame, so the clock still shows the moment of impact.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "ai/Ai.h"
#include "battle/Barricades.h"
#include "progress/AchievementsData.h"
#include "services/SoundManager.h"
#include "store/Skin.h"
#include "tests/units/DamageFixture.h"
#include "units/Barricade.h"
#include "units/HealthTick.h"
#include "units/Statue.h"
#include "units/UnitList.h"

using namespace quendar;
using quendar::testing::DamageFixture;
using platform::Vec2;

namespace {

constexpr float kY = DamageFixture::kMiddleY;

class DamageTest : public DamageFixture {
protected:
    // The base fixture has to be set up before the battle starts, because StartBattle loads its
    // level into the engine that the base prepares.
    void SetUp() override {
        DamageFixture::SetUp();
        StartBattle();
    }

    // The newest floating number on the field.
    HealthTick* LastTick() {
        // Gives null when no number is on the field, so callers assert on that before reading it.
        // The comparison uses <= so that among ticks of equal age the one found last wins; two
        // hits without a frame between them depend on this.
        auto ticks = engine->FindObjectsOfType<HealthTick>();
        HealthTick* newest = nullptr;
        for (HealthTick* tick : ticks)
            if (!newest || tick->elapsedTime <= newest->elapsedTime) newest = tick;
        return newest;
    }

    // Calls Damage directly with the remaining arguments fixed, so the outcome depends on the
    // amount, the direction sign, the inflictor, the type and the head shot flag. A direction of 1
    // travels toward +x and -1 toward -x.
    static void Hit(Unit& target, float amount, float direction, Unit* inflictor,
                    Unit::DAMAGE_TYPE type = Unit::DAMAGE_TYPE::NORMAL, bool isHeadShot = false) {
        target.Damage(amount, direction, inflictor, isHeadShot, true, type, false, std::nullopt, true);
    }
};

// ---------------------------------------------------------------- the modifiers

struct ModifierCase {
    const char* name;
    // Each flag switches one factor: 1.5 for difficulty, 3 for the inflictor, 0.3 for guard, 2 for
    // back, 2 for controlled and 1.3 for dead.
    bool difficulty, strongerInflictor, guard, back, controlled, dead;
};

class DamageModifierTest : public DamageTest, public ::testing::WithParamInterface<ModifierCase> {};

// An enemy hits a friendly unit; each factor is switched on by itself, then all together.
TEST_P(DamageModifierTest, FactorsMultiplyInTheirOrder) {
    const ModifierCase c = GetParam();
    Level::Instance(*engine)->difficultyModifiers.damage = c.difficulty ? 1.5f : 1.f;
    Unit* target = Build(Friendly(), Unit::Type::RIZUVUREVA, {0, kY});
    Unit* inflictor = Build(Enemy(), Unit::Type::RIZUVUREVA, {0.5f, kY});
    // Leaves plenty of room, so the strongest case cannot kill the target and cut the measured
    // loss short.
    target->health = 1000;
    inflictor->damageMultiplier = c.strongerInflictor ? 3.f : 1.f;
    // Guarding is read from the block animation on the overlay track, so playing it there is
    // enough to put the target on guard.
    if (c.guard) target->PlayAnimation(target->blockAnimations[0], true, 1, Unit::kOverlayTrack);
    target->directionFacing = c.back ? -1.f : 1.f;  // the blow travels toward -x
    // The inflictor belongs to the enemy side, so it is selected through its own team rather than
    // through the user interface as in the other tests.
    if (c.controlled) Enemy().SetUnitSelected(inflictor);
    Skin againstTheDead;
    againstTheDead.hasBonusToZombie = true;
    // The skin is worn in every case; the bonus is switched by isZombie alone, which shows that
    // the skin does nothing against the living.
    inflictor->currentSkin = &againstTheDead;
    target->isZombie = c.dead;

    Hit(*target, 10, -1, inflictor);

    // With everything on, 10 x 1.5 x 3 x 0.3 x 2 x 2 x 1.3 gives 70.2; with everything off the
    // blow stays at 10.
    const float expected = 10 * (c.difficulty ? 1.5f : 1) * (c.strongerInflictor ? 3.f : 1) * (c.guard ? 0.3f : 1) *
                           (c.back ? 2.f : 1) * (c.controlled ? 2.f : 1) * (c.dead ? 1.3f : 1);
    EXPECT_NEAR(1000 - target->health, expected, 1e-3) << c.name;
    EXPECT_EQ(target->LastAttacker(), inflictor);
}

// The plain case is the baseline, the next six isolate one factor each, and the last shows that
// they multiply rather than add or replace each other. The names become part of the test names, so
// they must stay unique and free of spaces and punctuation.
INSTANTIATE_TEST_SUITE_P(
    Factors, DamageModifierTest,
    ::testing::Values(ModifierCase{"plain", false, false, false, false, false, false},
                      ModifierCase{"difficulty", true, false, false, false, false, false},
                      ModifierCase{"inflictor", false, true, false, false, false, false},
                      ModifierCase{"guard", false, false, true, false, false, false},
                      ModifierCase{"back", false, false, false, true, false, false},
                      ModifierCase{"controlled", false, false, false, false, true, false},
                      ModifierCase{"dead", false, false, false, false, false, true},
                      ModifierCase{"all", true, true, true, true, true, true}),
    [](const auto& info) { return std::string(info.param.name); });

// Works the three factors through on the player's side: 20 x 0.3 x 2 x 2 = 24. The back hit also
// unlocks its achievement, and the floating number shows the final 24 rather than the base 20,
// still in the normal style despite the doubling.
TEST_F(DamageTest, ThePlayersUnitHittingAGuardingEnemyInTheBackDoesBaseTimesPointThreeTimesTwoTimesTwo) {
    Unit* player = Build(Friendly(), Unit::Type::RIZUVUREVA, {0, kY});
    Unit* enemy = Build(Enemy(), Unit::Type::RIZUVUREVA, {0.5f, kY});
    UserInterface::Instance(*engine)->SetUnitSelected(player);
    enemy->health = 1000;
    // Same sign as the blow's direction below, which makes it a hit in the back even though the
    // enemy is guarding.
    enemy->directionFacing = 1;
    enemy->PlayAnimation(enemy->blockAnimations[0], true, 1, Unit::kOverlayTrack);

    Hit(*enemy, 20, 1, player);

    EXPECT_NEAR(1000 - enemy->health, 20 * 0.3f * 2 * 2, 1e-3);
    EXPECT_TRUE(AchievementsData::Of(*engine).IsUnlocked(AchievementsData::AchievementType::DAMAGE_FROM_BEHIND));
    ASSERT_NE(LastTick(), nullptr);
    EXPECT_TRUE(LastTick()->displayType == HealthTick::DisplayType::NORMAL);
    EXPECT_EQ(LastTick()->text, "24");
}

// Facing and blow share a sign here, so an ordinary hit would take 20; the head shot flag keeps it
// at 10.
TEST_F(DamageTest, AHeadShotIsNeverAHitInTheBack) {
    Unit* target = Build(Friendly(), Unit::Type::RIZUVUREVA, {0, kY});
    Unit* inflictor = Build(Enemy(), Unit::Type::RIZUVUREVA, {0.5f, kY});
    target->directionFacing = -1;
    Hit(*target, 10, -1, inflictor, Unit::DAMAGE_TYPE::NORMAL, true);
    EXPECT_NEAR(target->MaxHealth() - target->health, 10, 1e-4);
}

// The statue faces along the blow, which would double the damage on a unit; it loses 30, not 60.
TEST_F(DamageTest, StatuesAreNeverHitInTheBack) {
    Unit* attacker = Build(Friendly(), Unit::Type::RIZUVUREVA, {30, kY});
    Statue* statue = AsUnit<Statue>(Enemy().statue);
    const float before = statue->health;
    statue->directionFacing = 1;
    Hit(*statue, 30, 1, attacker);
    EXPECT_NEAR(before - statue->health, 30, 1e-3);
}

// The attacker is selected, so a unit in the barricade's place would lose 20. The barricade faces
// against the blow to keep the back factor out of the result.
TEST_F(DamageTest, BarricadesNeverTakeTheControlledAttackersFactor) {
    Barricade* barricade = AsUnit<Barricade>(controller().GetBarricades()->InitBarricade(nullptr, 0));
    ASSERT_NE(barricade, nullptr);
    Unit* player = Build(Friendly(), Unit::Type::RIZUVUREVA, {-1, kY});
    UserInterface::Instance(*engine)->SetUnitSelected(player);
    const float before = barricade->health;
    barricade->directionFacing = -1;
    Hit(*barricade, 10, 1, player);
    EXPECT_NEAR(before - barricade->health, 10, 1e-3);
}

// Normal damage gets the bonus, 10 x 1.3 = 13, and a critical number. Fire adds a bare 10, for 23
// in total, and keeps its own style. The attacker is not selected, so no controlled factor enters
// either sum.
TEST_F(DamageTest, TheBonusAgainstTheDeadTurnsOnlyNormalDamageIntoACriticalHit) {
    Unit* zombie = Build(Enemy(), Unit::Type::ZOMBIE, {1, kY});
    Unit* player = Build(Friendly(), Unit::Type::RIZUVUREVA, {0, kY});
    Skin againstTheDead;
    againstTheDead.hasBonusToZombie = true;
    player->currentSkin = &againstTheDead;
    zombie->health = 1000;

    Hit(*zombie, 10, -1, player);
    EXPECT_NEAR(1000 - zombie->health, 13, 1e-3);
    ASSERT_NE(LastTick(), nullptr);
    EXPECT_TRUE(LastTick()->displayType == HealthTick::DisplayType::CRIT);

    Hit(*zombie, 10, -1, player, Unit::DAMAGE_TYPE::FIRE);
    EXPECT_NEAR(1000 - zombie->health, 23, 1e-3);
    // No frame has run since the first hit, so both ticks can have the same age and LastTick's tie
    // rule decides which one is read.
    EXPECT_TRUE(LastTick()->displayType == HealthTick::DisplayType::FIRE);
}

// ---------------------------------------------------------------- what a hit leaves

TEST_F(DamageTest, DamageToTheDeadDoesNothingAtAll) {
    Unit* target = Build(Enemy(), Unit::Type::RIZUVUREVA, {0, kY});
    Unit* inflictor = Build(Friendly(), Unit::Type::RIZUVUREVA, {-0.5f, kY});
    // The kill comes before the counts are taken, so whatever the death itself plays or shows is
    // not charged to the later blow.
    target->Kill(false, 1, false, nullptr);
    const int sounds = SoundManager::Init(*engine).playCount();
    const auto ticks = engine->FindObjectsOfType<HealthTick>().size();

    Hit(*target, 50, 1, inflictor);

    EXPECT_EQ(target->health, 0);
    EXPECT_EQ(SoundManager::Init(*engine).playCount(), sounds);
    EXPECT_EQ(engine->FindObjectsOfType<HealthTick>().size(), ticks);
}

TEST_F(DamageTest, FireDamagePlaysNoPainImpactOrStrikeSound) {
    Unit* target = Build(Enemy(), Unit::Type::RIZUVUREVA, {0, kY});
    Unit* inflictor = Build(Friendly(), Unit::Type::RIZUVUREVA, {-0.5f, kY});
    RunSeconds(2.1);  // the pain sound waits 2 s from its last stamp, which starts at 0
    int sounds = SoundManager::Init(*engine).playCount();
    Hit(*target, 5, 1, inflictor, Unit::DAMAGE_TYPE::FIRE);
    EXPECT_EQ(SoundManager::Init(*engine).playCount(), sounds);
    // This blow still plays the pain sound, so the fire hit before it cannot have renewed the 2 s
    // wait; the third hit falls inside that wait and loses exactly one sound.
    Hit(*target, 5, 1, inflictor);
    EXPECT_EQ(SoundManager::Init(*engine).playCount(), sounds + 4);  // pain, flesh impact, the strike and the unit's impact
    sounds = SoundManager::Init(*engine).playCount();
    Hit(*target, 5, 1, inflictor);
    EXPECT_EQ(SoundManager::Init(*engine).playCount(), sounds + 3) << "the pain sound waits 2 s";
}

// No frame runs between the blow and the checks, so the clock stands still and the stamps can be
// compared for exact equality.
TEST_F(DamageTest, AHitTellsTheTeamAndTheInflictor) {
    Unit* target = Build(Enemy(), Unit::Type::RIZUVUREVA, {0, kY});
    Unit* inflictor = Build(Friendly(), Unit::Type::RIZUVUREVA, {-0.5f, kY});
    Hit(*target, 5, 1, inflictor);
    EXPECT_EQ(Enemy().lastTeamDamagedTime, Now());
    EXPECT_EQ(Enemy().lastTeamAgroedTime, Now());
    EXPECT_EQ(target->lastHealthChange, Now());
    EXPECT_EQ(inflictor->_lastTimeDamagedATarget, Now());
    EXPECT_TRUE(target->IsBeingDamaged());
}

// A fifth of the blow returns, rounded up: 41 x 0.2 = 8.2 becomes 9. Both sides wear the
// reflecting skin, so a reflection that could itself be reflected would cost the target more than
// 41. The returned damage carries no inflictor, hence the null last attacker.
TEST_F(DamageTest, ReflectedDamageComesBackOnceWithoutAnInflictor) {
    Unit* target = Build(Enemy(), Unit::Type::RIZUVUREVA, {0, kY});
    Unit* inflictor = Build(Friendly(), Unit::Type::RIZUVUREVA, {-0.5f, kY});
    target->directionFacing = -1;  // facing the blow
    Skin thorns;
    thorns.hasDamageReflect = true;
    target->currentSkin = &thorns;
    inflictor->currentSkin = &thorns;

    Hit(*target, 41, 1, inflictor);

    EXPECT_NEAR(target->MaxHealth() - target->health, 41, 1e-3);
    EXPECT_NEAR(inflictor->MaxHealth() - inflictor->health, 9, 1e-3);  // 41 x 0.2 taken up
    EXPECT_EQ(inflictor->LastAttacker(), nullptr);
    ASSERT_NE(LastTick(), nullptr);
    EXPECT_TRUE(LastTick()->displayType == HealthTick::DisplayType::FIRE);
}

// The hit merely stores the stolen amount in lifeStealed; the inflictor's next frame adds it to
// health and clears the store. Here 54 x 0.2 = 10.8 is cut to 10, taking health from 50 to 60.
TEST_F(DamageTest, LifeStealHealsTheHurtInflictorOnItsNextFrame) {
    Unit* target = Build(Enemy(), Unit::Type::RIZUVUREVA, {0, kY});
    Unit* inflictor = Build(Friendly(), Unit::Type::RIZUVUREVA, {-0.5f, kY});
    Skin leech;
    leech.hasLifeSteal = true;
    inflictor->currentSkin = &leech;
    inflictor->health = 50;
    target->directionFacing = -1;

    Hit(*target, 54, 1, inflictor);
    EXPECT_EQ(inflictor->lifeStealed, 10);  // 54 x 0.2, the fraction dropped
    RunFrames(1);
    EXPECT_EQ(inflictor->lifeStealed, 0);
    EXPECT_NEAR(inflictor->health, 60, 1e-3);
}

// The first blow leaves the target alive and must unlock nothing; the second kills it. The
// achievement goes with the killer's type, so the selected unit has to be a giant.
TEST_F(DamageTest, TheKillingBlowOfThePlayersUnitUnlocksItsFirstKill) {
    Unit* target = Build(Enemy(), Unit::Type::RIZUVUREVA, {0, kY});
    Unit* player = Build(Friendly(), Unit::Type::GIANT, {-0.5f, kY});
    UserInterface::Instance(*engine)->SetUnitSelected(player);
    Hit(*target, 10, 1, player);
    EXPECT_FALSE(AchievementsData::Of(*engine).IsUnlocked(AchievementsData::AchievementType::FIRST_KILL_AS_GIANT));
    Hit(*target, 1000, 1, player);
    EXPECT_TRUE(target->IsDead());
    EXPECT_TRUE(AchievementsData::Of(*engine).IsUnlocked(AchievementsData::AchievementType::FIRST_KILL_AS_GIANT));
}

// ---------------------------------------------------------------- melee and splash

TEST_F(DamageTest, AMeleeHitTakesTheAiTargetInReachElseTheNearestInFront) {
    // The unit behind is closest at 0.2 but is skipped while the attacker faces +x. An AI target
    // in reach beats a nearer foe, and one on the wrong side is ignored in favour of the nearest
    // in front. The AI is off, yet its target field is still read, and stays as assigned.
    Unit* attacker = Build(Friendly(), Unit::Type::RIZUVUREVA, {0, kY});
    Unit* near = Build(Enemy(), Unit::Type::RIZUVUREVA, {0.6f, kY});
    Unit* far = Build(Enemy(), Unit::Type::RIZUVUREVA, {1.2f, kY + 1});
    Unit* behind = Build(Enemy(), Unit::Type::RIZUVUREVA, {-0.2f, kY});
    attacker->directionFacing = 1;

    EXPECT_EQ(attacker->HitWithDamage(10), near);
    attacker->GetAi()->target = far;
    EXPECT_EQ(attacker->HitWithDamage(10), far);
    attacker->GetAi()->target = behind;
    EXPECT_EQ(attacker->HitWithDamage(10), near);
    attacker->directionFacing = -1;
    EXPECT_EQ(attacker->HitWithDamage(10), behind);
    EXPECT_NEAR(behind->MaxHealth() - behind->health, 10, 1e-3);
}

TEST_F(DamageTest, AMeleeHitReachesOneAndAHalfTimesTheRange) {
    Unit* attacker = Build(Friendly(), Unit::Type::RIZUVUREVA, {0, kY});
    attacker->directionFacing = 1;
    // The range is scaled by both multipliers before the factor of 1.5, so the foe is placed 0.01
    // beyond and then 0.01 within that limit.
    const float reach = attacker->attackRange * attacker->attackRangeMultiplier * attacker->scaleModifier;
    Unit* foe = Build(Enemy(), Unit::Type::RIZUVUREVA, {1.5f * reach + 0.01f, kY});
    EXPECT_EQ(attacker->HitWithDamage(10), nullptr);
    foe->SetPosition({1.5f * reach - 0.01f, kY});
    EXPECT_EQ(attacker->HitWithDamage(10), foe);
    // Selecting the attacker narrows its reach in depth, so this comes after the range checks. At
    // 0.6 the foe is outside the 0.5 limit, though an unselected unit hits one a full 1 away in
    // the test before.
    UserInterface::Instance(*engine)->SetUnitSelected(attacker);
    foe->SetPosition({1, kY + 0.6f});
    EXPECT_EQ(attacker->HitWithDamage(10), nullptr) << "the player's unit reaches only 0.5 in depth";
}

TEST_F(DamageTest, AHitThatStunsStunsForTwoSeconds) {
    Unit* attacker = Build(Friendly(), Unit::Type::RIZUVUREVA, {0, kY});
    Unit* foe = Build(Enemy(), Unit::Type::RIZUVUREVA, {0.6f, kY});
    attacker->directionFacing = 1;
    attacker->hitAppliesStun = true;
    attacker->HitWithDamage(10);
    // The stun is kept as the clock time at which it ends, not as a remaining duration.
    EXPECT_NEAR(foe->timeStunnedTill, Now() + 2, 1e-4);
}

TEST_F(DamageTest, SplashOfThePlayersUnitHitsAtMostFourOthersNearTheTarget) {
    Unit* player = Build(Friendly(), Unit::Type::RIZUVUREVA, {0, kY});
    UserInterface::Instance(*engine)->SetUnitSelected(player);
    Skin cleave;
    cleave.hasUserControlledSplash = true;
    player->currentSkin = &cleave;
    player->directionFacing = 1;
    Unit* target = Build(Enemy(), Unit::Type::RIZUVUREVA, {0.6f, kY});
    std::vector<Unit*> around;
    // Five candidates, one more than the cap, spread up to 0.6 along x and 0.4 in depth from the
    // target, while the one outside stands 1.1 away.
    for (int i = 0; i < 5; ++i) around.push_back(Build(Enemy(), Unit::Type::RIZUVUREVA, {0.6f + 0.15f * i, kY + 0.4f}));
    Unit* outside = Build(Enemy(), Unit::Type::RIZUVUREVA, {0.6f, kY - 1.1f});
    // Facing the blow keeps the back factor out, so each splash is 50 x 0.2 x 2 = 20.
    for (Unit* unit : around) unit->directionFacing = -1;

    ASSERT_EQ(player->HitWithDamage(50), target);

    // Counts the hurt units without caring which four were picked, so the order of the search may
    // change freely.
    int splashed = 0;
    for (Unit* unit : around)
        if (unit->health < unit->MaxHealth()) {
            ++splashed;
            EXPECT_NEAR(unit->MaxHealth() - unit->health, 50 * 0.2f * 2, 1e-3) << "splash x the player's factor";
        }
    EXPECT_EQ(splashed, 4);
    EXPECT_EQ(outside->health, outside->MaxHealth());
    // The list is working storage for one blow; entries left in it could be hit again by the next.
    EXPECT_TRUE(player->targetsToHitWithSplash.empty());
}

}  // namespace

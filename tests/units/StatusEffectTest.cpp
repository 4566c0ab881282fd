/*
 * Runs units through burns, poison, slows, freezes, stuns and healing in a started battle, and
 * checks health, state and animation against the battle clock. Most tests put an effect on an
 * enemy unit built in mid-field, advance frames to just before and just after a deadline, and read
 * the unit on both sides of it. RunUntil takes an absolute battle time, so a test either stores
 * Now() before the effect or relies on the battle having just begun. The health numbers that pop
 * up are found as HealthTick objects in the engine.
 */
#include <gtest/gtest.h>

#include <string>

#include "ai/Ai.h"
#include "platform/physics/Rigidbody.h"
#include "store/Skin.h"
#include "tests/units/DamageFixture.h"
#include "units/HealthTick.h"

using namespace quendar;
using quendar::testing::DamageFixture;

namespace {

constexpr float kY = DamageFixture::kMiddleY;

class StatusEffectTest : public DamageFixture {
protected:
    void SetUp() override {
        DamageFixture::SetUp();
        StartBattle();
    }

    // An enemy swordsman standing alone in mid-field with plenty of health.
    Unit* Dummy(float health = 1000) {
        Unit* unit = Build(Enemy(), Unit::Type::RIZUVUREVA, {0, kY});
        // Written straight into the field, so the losses in these tests, 128 at most, leave the
        // unit alive.
        unit->health = health;
        return unit;
    }

    // Runs frames until the time, counting the losses of health on the way.
    int CountLossesUntil(Unit& unit, float time) {
        // Compares health once per frame, so two losses within one frame count as one.
        int losses = 0;
        float last = unit.health;
        while (Now() < time) {
            RunFrames(1);
            if (unit.health < last) ++losses;
            // Updated after gains too, so a loss that follows some healing is still noticed.
            last = unit.health;
        }
        return losses;
    }

    // Playback speed of the unit's animation: 1 is normal, and slows and freezes lower it.
    float TimeScale(Unit& unit) { return unit.Skeleton()->timeScale; }

    // Picks the number that has been shown for the shortest time. On a tie the later one in the
    // list wins, and the result is null when there is none.
    HealthTick* NewestTick() {
        HealthTick* newest = nullptr;
        for (HealthTick* tick : engine->FindObjectsOfType<HealthTick>())
            if (!newest || tick->elapsedTime <= newest->elapsedTime) newest = tick;
        return newest;
    }
};

// ---------------------------------------------------------------- burn and poison

TEST_F(StatusEffectTest, ABurnTicksFourTimesFourSecondsApartOverItsThirteenSeconds) {
    Unit* unit = Dummy();
    const float start = Now();
    // The rate is per second and a tick covers four seconds, so each one takes 8 * 4 = 32.
    unit->Burn(8);
    RunFrames(2);
    EXPECT_NEAR(1000 - unit->health, 32, 1e-3) << "the first tick comes on the next fixed step";
    EXPECT_TRUE(unit->IsBurnt());
    // After the first tick three more fit into the thirteen seconds, at about 4, 8 and 12 s, for 4
    // * 32 = 128 in all. Running to 14 s shows that no fifth follows.
    const int later = CountLossesUntil(*unit, start + 14);
    EXPECT_EQ(later, 3);
    EXPECT_NEAR(1000 - unit->health, 128, 1e-3);
    EXPECT_FALSE(unit->IsBurnt());
}

TEST_F(StatusEffectTest, ABurnWithinFourSecondsOfTheLastTickWaitsForTheNextOne) {
    Unit* unit = Dummy();
    unit->Burn(8);
    RunFrames(2);
    // The time of the last tick, from which the wait for the next one is counted.
    const float firstTick = unit->burnLastBurn;
    RunUntil(firstTick + 2);
    // Two seconds after a tick the new burn must not hurt yet, so the loss stays at 32. The tick
    // due at four seconds then takes 10 * 4 = 40, for 72 together.
    unit->Burn(10);
    RunFrames(2);
    EXPECT_NEAR(1000 - unit->health, 32, 1e-3);
    RunUntil(firstTick + 4.1f);
    EXPECT_NEAR(1000 - unit->health, 32 + 40, 1e-3) << "the tick uses the new burn's rate";
}

TEST_F(StatusEffectTest, PoisonTicksEveryTwoSecondsUntilAHealingCuresIt) {
    Unit* unit = Dummy();
    // Lets the two-second interval pass first; otherwise the first poison tick would not come at
    // once.
    RunUntil(2.1f);
    unit->Poison(5);
    EXPECT_TRUE(unit->IsPoisoned());
    RunFrames(2);
    EXPECT_NEAR(1000 - unit->health, 5, 1e-3) << "more than 2 s since the last poison tick: at once";
    HealthTick* tick = NewestTick();
    ASSERT_NE(tick, nullptr);
    EXPECT_TRUE(tick->displayType == HealthTick::DisplayType::POISON);
    // Two more ticks of 5 fit into 4.1 s, bringing the loss to 15. After the cure the same span
    // must show none.
    EXPECT_EQ(CountLossesUntil(*unit, Now() + 4.1f), 2);
    EXPECT_NEAR(1000 - unit->health, 15, 1e-3);
    unit->Heal(1, true);
    EXPECT_FALSE(unit->IsPoisoned());
    EXPECT_EQ(CountLossesUntil(*unit, Now() + 4.1f), 0);
}

TEST_F(StatusEffectTest, ASkinThatResistsPoisonKeepsItOff) {
    Unit* unit = Dummy();
    Skin antidote;
    antidote.isResistantToPoison = true;
    // Put on the unit directly, since enemy units do not dress from the player's store.
    unit->currentSkin = &antidote;
    unit->Poison(5);
    EXPECT_FALSE(unit->IsPoisoned());
}

// ---------------------------------------------------------------- slow, freeze and stun

TEST_F(StatusEffectTest, ASlowHalvesTheAnimationForOneSecond) {
    Unit* unit = Dummy();
    const float start = Now();
    unit->Slow();
    RunFrames(2);
    EXPECT_TRUE(unit->IsSlowed());
    EXPECT_FLOAT_EQ(TimeScale(*unit), 0.5f);
    // Read at 0.95 s and again at 1.05 s, so the end of the slow is pinned to one second within a
    // few frames.
    RunUntil(start + 0.95f);
    EXPECT_TRUE(unit->IsSlowed());
    RunUntil(start + 1.05f);
    EXPECT_FALSE(unit->IsSlowed());
    EXPECT_FLOAT_EQ(TimeScale(*unit), 1);
}

TEST_F(StatusEffectTest, AFreezeEasesTheUnitToAStandstillForOnePointThreeSeconds) {
    Unit* unit = Build(Enemy(), Unit::Type::RIZUVUREVA, {0, kY}, true);
    // Gives the AI somewhere to go. Without a goal, a unit that stays at x = 0 would prove nothing
    // about the freeze.
    unit->GetAi()->SetWaypoint({-10, kY});
    const float start = Now();
    unit->Freeze();
    RunUntil(start + 1.2f);
    EXPECT_TRUE(unit->IsFrozen());
    EXPECT_LT(TimeScale(*unit), 0.1f);
    EXPECT_NEAR(unit->Position().x, 0, 0.05f) << "a frozen unit's AI does not act";
    RunUntil(start + 1.35f);
    EXPECT_FALSE(unit->IsFrozen());
    EXPECT_FLOAT_EQ(TimeScale(*unit), 1);
}

TEST_F(StatusEffectTest, ASecondFreezeKeepsTheEasingAndLastsOnePointThreeSecondsFromItself) {
    Unit* unit = Dummy();
    const float start = Now();
    unit->Freeze();
    RunUntil(start + 0.3f);
    const float eased = TimeScale(*unit);
    // The easing must be under way by now, or the comparison after the second freeze could not
    // show a restart.
    ASSERT_LT(eased, 0.9f);
    const float again = Now();
    unit->Freeze();
    RunFrames(1);
    // Starting the easing over would bring the scale back up towards 1.
    EXPECT_LE(TimeScale(*unit), eased) << "the unit goes on slowing";
    // By 1.4 s the first freeze alone would have ended. The second, begun at about 0.3 s, lasts
    // until about 1.6 s.
    RunUntil(start + 1.4f);
    EXPECT_TRUE(unit->IsFrozen());
    RunUntil(again + 1.35f);
    EXPECT_FALSE(unit->IsFrozen());
}

TEST_F(StatusEffectTest, ABossCannotBeFrozen) {
    Unit* unit = Dummy();
    unit->SetIsBoss(true);
    unit->Freeze();
    EXPECT_FALSE(unit->IsFrozen());
}

TEST_F(StatusEffectTest, AStunLastsItsTimeAndIsNeverLengthened) {
    Unit* unit = Dummy();
    const float start = Now();
    unit->Stun(1.5f, false);
    EXPECT_NEAR(unit->timeStunnedTill, start + 1.5f, 1e-4);
    EXPECT_EQ(Track(*unit, Unit::kBodyTrack), unit->knockdownAnimations[0]) << "1 s or more knocks down";
    // Asked for while the first stun still runs, so it is ignored and the end stays at 1.5 s
    // instead of moving to 5 s.
    unit->Stun(5, false);
    EXPECT_NEAR(unit->timeStunnedTill, start + 1.5f, 1e-4);
    RunUntil(start + 1.45f);
    EXPECT_TRUE(unit->IsStunned());
    RunUntil(start + 1.55f);
    EXPECT_FALSE(unit->IsStunned());
}

TEST_F(StatusEffectTest, AShortStunPlaysNoKnockDownAndAFallPlaysAFall) {
    Unit* unit = Dummy();
    // Puts a known animation on the body track, so an unchanged track can be recognised after the
    // stun.
    unit->PlayAnimation(unit->standAnimations[0], true, 1, Unit::kBodyTrack, false, true);
    unit->Stun(0.5f, false);
    EXPECT_EQ(Track(*unit, Unit::kBodyTrack), unit->standAnimations[0]);
    // Waits out the first stun, because a new one has no effect while another is running.
    RunSeconds(0.6);
    unit->Stun(0.5f, true);
    EXPECT_EQ(Track(*unit, Unit::kBodyTrack), unit->fallAnimations[0]);
}

TEST_F(StatusEffectTest, ABossIsStunnedWithoutAnimationAndTheReductionSkinCutsTheTime) {
    Unit* boss = Dummy();
    boss->SetIsBoss(true);
    boss->PlayAnimation(boss->standAnimations[0], true, 1, Unit::kBodyTrack, false, true);
    boss->Stun(2, true);
    EXPECT_TRUE(boss->IsStunned());
    EXPECT_EQ(Track(*boss, Unit::kBodyTrack), boss->standAnimations[0]);

    // A second unit, so that the boss rule does not mix with the skin's effect. A fifth of 2 s
    // leaves 0.4 s.
    Unit* tough = Build(Enemy(), Unit::Type::RIZUVUREVA, {2, kY});
    Skin steady;
    steady.hasStunReduction = true;
    tough->currentSkin = &steady;
    tough->Stun(2, false);
    EXPECT_NEAR(tough->timeStunnedTill, Now() + 0.4f, 1e-4);
}

// ---------------------------------------------------------------- healing

TEST_F(StatusEffectTest, AHealingNumberShowsTheFullAmountEvenWhenHealthIsCapped) {
    Unit* unit = Dummy(0);
    // Only 5 of the 50 points fit below the maximum, yet the number shown must still read +50.
    unit->health = unit->MaxHealth() - 5;
    unit->Heal(50, false);
    EXPECT_FLOAT_EQ(unit->health, unit->MaxHealth());
    HealthTick* tick = NewestTick();
    ASSERT_NE(tick, nullptr);
    EXPECT_EQ(tick->text, "+50");
    EXPECT_TRUE(tick->displayType == HealthTick::DisplayType::HEALING);
}

TEST_F(StatusEffectTest, HealingADeadUnitDoesNothing) {
    Unit* unit = Dummy();
    unit->Kill(false, 1, false, nullptr);
    // Counted after the kill, so the later comparison shows only whether the healing added a
    // number.
    const auto ticks = engine->FindObjectsOfType<HealthTick>().size();
    unit->Heal(50, true);
    EXPECT_EQ(unit->health, 0);
    EXPECT_TRUE(unit->IsDead());
    EXPECT_EQ(engine->FindObjectsOfType<HealthTick>().size(), ticks);
}

TEST_F(StatusEffectTest, ControlledUnitsRegenerateTenEveryFiveSecondsOnOneSharedStamp) {
    Unit* player = Build(Friendly(), Unit::Type::RIZUVUREVA, {-2, kY});
    Unit* rival = Build(Enemy(), Unit::Type::RIZUVUREVA, {2, kY});
    UserInterface::Instance(*engine)->SetUnitSelected(player);
    Enemy().SetUnitSelected(rival);
    player->health = 50;
    rival->health = 50;
    // Both units start at 50, so the sum less 100 is what the two regained together, whichever of
    // them it was.
    const auto healed = [&] { return player->health + rival->health - 100; };

    RunUntil(4.9f);
    EXPECT_EQ(healed(), 0);
    RunUntil(5.2f);
    // Separate timers would give 20 here. With one shared stamp the first unit to heal uses up the
    // period for both.
    EXPECT_NEAR(healed(), 10, 1e-3) << "one of them heals; the other waits a full period";
    RunUntil(9.9f);
    EXPECT_NEAR(healed(), 10, 1e-3);
    RunUntil(10.3f);
    EXPECT_NEAR(healed(), 20, 1e-3);
}

TEST_F(StatusEffectTest, GarrisonedFriendlyUnitsHealEightEveryTwoSecondsAndAreCured) {
    Friendly().Garrison();
    Enemy().Garrison();
    // Each unit stands 1.5 behind its own wall: left of it for the friendly side, right of it for
    // the enemy.
    Unit* inside = Build(Friendly(), Unit::Type::RIZUVUREVA, {WallX(Friendly()) - 1.5f, kY});
    Unit* enemyInside = Build(Enemy(), Unit::Type::RIZUVUREVA, {WallX(Enemy()) + 1.5f, kY});
    Unit* outside = Build(Friendly(), Unit::Type::RIZUVUREVA, {0, kY});
    for (Unit* unit : {inside, enemyInside, outside}) unit->health = 40;
    // Checks the cure along with the healing: at 2.1 s the health must be exactly 40 + 8, with
    // nothing lost to the poison.
    inside->Poison(1);
    ASSERT_TRUE(inside->IsGarrisoned());
    ASSERT_TRUE(enemyInside->IsGarrisoned());

    RunUntil(2.1f);
    EXPECT_NEAR(inside->health, 48, 1e-3);
    EXPECT_FALSE(inside->IsPoisoned());
    // Still 48 just before the second healing is due; shortly afterwards it must be 56.
    RunUntil(4.0f);
    EXPECT_NEAR(inside->health, 48, 1e-3);
    RunUntil(4.3f);
    EXPECT_NEAR(inside->health, 56, 1e-3);
    EXPECT_EQ(enemyInside->health, 40) << "only the friendly side heals behind its wall";
    EXPECT_EQ(outside->health, 40);
}

}  // namespace

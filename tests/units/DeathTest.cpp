/*
 * Kills units and follows what remains: the team's lists and counters, the corpse, its return to
 * the pool, and the risen dead. Removal from the team happens inside the killing call and is
 * checked without running a frame, while corpses and raising run on the game clock and are checked
 * just before and just after their delay. The tests keep using a dead unit's pointer because its
 * object is switched off and reused rather than destroyed.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "ai/Ai.h"
#include "platform/physics/Collider.h"
#include "store/Skin.h"
#include "tests/units/DamageFixture.h"
#include "units/UnitList.h"

using namespace quendar;
using quendar::testing::DamageFixture;
using platform::Vec2;

namespace {

constexpr float kY = DamageFixture::kMiddleY;

class DeathTest : public DamageFixture {
protected:
    void SetUp() override {
        DamageFixture::SetUp();
        StartBattle();
    }

    static bool InList(const Team& team, const Unit* unit) {
        return std::find(team.units.begin(), team.units.end(), unit) != team.units.end();
    }

    // Searches the team's list, which a unit leaves when it dies, so corpses are not counted among
    // the results.
    static std::vector<Unit*> OfType(const Team& team, Unit::Type type) {
        std::vector<Unit*> found;
        for (Unit* unit : Units(team.units))
            if (unit->type == type) found.push_back(unit);
        return found;
    }
};

TEST_F(DeathTest, ADeathTakesTheUnitOffItsTeamAtOnceAndLeavesACorpse) {
    Unit* first = Build(Friendly(), Unit::Type::RIZUVUREVA, {0, kY});
    Unit* second = Build(Friendly(), Unit::Type::RIZUVUREVA, {1, kY});
    // The level starts without units, so these exact counts hold and the later drop to 1 comes
    // from the death alone.
    ASSERT_EQ(Friendly().Population(), 2);
    ASSERT_EQ(Friendly().militaryPopulation, 2);

    first->Damage(1000, 1, second, false, true, Unit::DAMAGE_TYPE::NORMAL, false, std::nullopt, true);

    EXPECT_TRUE(first->IsDead());
    EXPECT_FALSE(InList(Friendly(), first));
    EXPECT_EQ(Friendly().Population(), 1);
    EXPECT_EQ(Friendly().militaryPopulation, 1);
    EXPECT_EQ(Friendly().unitsLost, 1);
    EXPECT_FALSE(first->enabled());
    EXPECT_FALSE(first->collider2d->enabled());
    // The unit component and its collider are off, but the object must stay active so that the
    // body remains on the field and plays its death animation.
    EXPECT_TRUE(first->gameObject().activeSelf());
    EXPECT_EQ(Track(*first, Unit::kBodyTrack), first->deathAnimations[0]);
}

TEST_F(DeathTest, TheCorpseGoesBackToItsPoolTwentyFiveSecondsAfterTheDeath) {
    Unit* unit = Build(Enemy(), Unit::Type::RIZUVUREVA, {0, kY});
    const float death = Now();
    unit->Kill(false, 1, false, nullptr);
    // RunUntil moves in whole frames and may pass its mark slightly, so the checks keep a margin
    // on both sides of the 25 s.
    RunUntil(death + 24.9f);
    EXPECT_TRUE(unit->gameObject().activeSelf());
    RunUntil(death + 25.05f);
    EXPECT_FALSE(unit->gameObject().activeSelf());
    // Same team and type as the corpse, so the pool can return the same object; being alive again
    // shows that its death state was reset.
    Unit* reused = Build(Enemy(), Unit::Type::RIZUVUREVA, {0, kY});
    EXPECT_EQ(reused, unit) << "the pool hands the corpse's object out again";
    EXPECT_FALSE(reused->IsDead());
}

TEST_F(DeathTest, RemovingAUnitFromItsTeamASecondTimeChangesNothing) {
    Unit* unit = Build(Friendly(), Unit::Type::RIZUVUREVA, {0, kY});
    // A second unit keeps the counts above zero, so a repeated subtraction would show.
    Build(Friendly(), Unit::Type::RIZUVUREVA, {1, kY});
    unit->Kill(false, 1, false, nullptr);
    const int population = Friendly().Population();
    const int military = Friendly().militaryPopulation;
    const int lost = Friendly().unitsLost;

    Friendly().RemoveUnit(unit);

    EXPECT_EQ(Friendly().Population(), population);
    EXPECT_EQ(Friendly().militaryPopulation, military);
    EXPECT_EQ(Friendly().unitsLost, lost);
}

// The dead unit's own skin raises it for its own team. No zombie exists at 1.9 s; by 2.05 s one
// has taken the corpse's place.
TEST_F(DeathTest, ARaisingSkinRaisesTheDeadTwoSecondsLaterWithHalfHealthAndHalfDamage) {
    Unit* unit = Build(Friendly(), Unit::Type::RIZUVUREVA, {-5, kY});
    Skin raiser;
    raiser.hasSpawnDeadOnDeath = true;
    unit->currentSkin = &raiser;
    const Vec2 corpse = unit->Position();
    const float death = Now();
    unit->Kill(false, 1, false, nullptr);
    // Read after the kill, so the corpse is already off the count and the zombie's population is
    // the whole difference.
    const int population = Friendly().Population();

    RunUntil(death + 1.9f);
    EXPECT_TRUE(OfType(Friendly(), Unit::Type::ZOMBIE).empty());
    EXPECT_TRUE(unit->gameObject().activeSelf());
    RunUntil(death + 2.05f);

    const auto risen = OfType(Friendly(), Unit::Type::ZOMBIE);
    ASSERT_EQ(risen.size(), 1u);
    Unit* dead = risen[0];
    EXPECT_FALSE(unit->gameObject().activeSelf()) << "the corpse is gone once it has risen";
    EXPECT_TRUE(dead->isSpawnedFromUndeadSkin);
    EXPECT_TRUE(dead->doesAlwaysAttack);
    EXPECT_EQ(Friendly().Population(), population + dead->population);
    EXPECT_NEAR(Vec2::Distance(dead->Position(), corpse), 0, 0.2f);
    // The field maxHealth keeps the full value; the halving is applied by MaxHealth(), and the
    // zombie starts filled to that lower limit.
    EXPECT_FLOAT_EQ(dead->MaxHealth(), 0.5f * dead->maxHealth);
    EXPECT_FLOAT_EQ(dead->health, dead->MaxHealth());

    Unit* foe = Build(Enemy(), Unit::Type::RIZUVUREVA, {-4, kY});
    foe->health = 100;
    // Half of 20 is 10, which takes the foe from 100 to 90.
    foe->Damage(20, 1, dead, false, true, Unit::DAMAGE_TYPE::NORMAL, false, std::nullopt, false);
    EXPECT_NEAR(foe->health, 90, 1e-3) << "the risen dead hit with half damage";
}

// Here the killer's skin does the raising, and the foe rises for the killer's team instead of its
// own. Both killers wear the skin, so being selected is the one difference that matters between
// the two kills.
TEST_F(DeathTest, ThePlayersRaisingKillingBlowRaisesTheFoeForThePlayersSide) {
    Unit* player = Build(Friendly(), Unit::Type::RIZUVUREVA, {-6, kY});
    Unit* bystander = Build(Friendly(), Unit::Type::RIZUVUREVA, {-6, kY + 0.5f});
    UserInterface::Instance(*engine)->SetUnitSelected(player);
    Skin raiser;
    raiser.hasSpawnDeadOnDeath = true;
    player->currentSkin = &raiser;
    bystander->currentSkin = &raiser;
    Unit* slain = Build(Enemy(), Unit::Type::RIZUVUREVA, {-5, kY});
    Unit* other = Build(Enemy(), Unit::Type::RIZUVUREVA, {-5, kY + 0.5f});

    slain->Damage(1000, 1, player, false, true, Unit::DAMAGE_TYPE::NORMAL, false, std::nullopt, true);
    other->Damage(1000, 1, bystander, false, true, Unit::DAMAGE_TYPE::NORMAL, false, std::nullopt, true);
    // Long enough for the 2 s raising delay, and far short of the 25 s after which an ordinary
    // corpse would vanish too.
    RunSeconds(2.1);

    EXPECT_EQ(OfType(Friendly(), Unit::Type::ZOMBIE).size(), 1u);
    EXPECT_TRUE(OfType(Enemy(), Unit::Type::ZOMBIE).empty());
    EXPECT_FALSE(slain->gameObject().activeSelf());
    EXPECT_TRUE(other->gameObject().activeSelf()) << "a kill by a unit the player does not steer leaves a corpse";
}

// The mark sits on the unit, and its death makes the team record the position and lose at once,
// without a frame in between.
TEST_F(DeathTest, TheDeathOfTheSidesVipLosesTheBattleForIt) {
    Unit* king = Build(Enemy(), Unit::Type::RIZUVUREVA, {3, kY});
    king->ShouldTeamLoseIfThisUnitDies(true);
    king->Kill(false, 1, false, nullptr);
    EXPECT_TRUE(Enemy().VipUnitHasDied);
    EXPECT_FLOAT_EQ(Enemy().VipPositionAtDeath.x, 3);
    EXPECT_TRUE(Enemy().HasLost());
}

// Unlike a kill, this leaves no corpse: the object is switched off in the same call that takes the
// unit off its team.
TEST_F(DeathTest, RemovingWithoutKillingTakesTheUnitOutOfPlayAtOnce) {
    Unit* unit = Build(Friendly(), Unit::Type::RIZUVUREVA, {0, kY});
    unit->RemoveWithoutKilling();
    EXPECT_FALSE(InList(Friendly(), unit));
    EXPECT_FALSE(unit->gameObject().activeSelf());
    EXPECT_EQ(Friendly().Population(), 0);
}

}  // namespace

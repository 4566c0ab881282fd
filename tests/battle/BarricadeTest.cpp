/*
 * Loads a battle whose level asks for barricades and checks where they are placed, which way they
 * face, how they take damage and how they bend a team's defend line. The tests set the level's two
 * flags before the controller starts, then read the controller's barricade list by index. With
 * both flags set, that list holds the middle one first, then the friendly base's, then the enemy
 * base's. Tests that need a soldier to strike the blow also call StartGame before building one.
 */
#include <gtest/gtest.h>

#include "battle/Barricades.h"
#include "battle/BattlefieldPresenter.h"
#include "battle/Team.h"
#include "platform/core/GameObject.h"
#include "tests/battle/BattleFixture.h"
#include "units/Barricade.h"
#include "units/HealthBar.h"
#include "units/Statue.h"
#include "units/UnitList.h"

namespace quendar::testing {
namespace {

// A battle whose pools hold the barricade (Tests/Teams lists it).
class BarricadeTest : public BattleFixture {
protected:
    void SetUp() override {
        BattleFixture::SetUp();
        // Needs the engine that the base SetUp has just created, and runs before any scene is
        // loaded.
        engine->Instantiate("Tests/Teams/AssetCache");
    }

    // The flags must be set before the frame is run: the controller starts in that frame and takes
    // the level as it then stands.
    Level* StartBattle(bool inTheMiddle, bool inFrontOfBases) {
        Level* level = LoadSceneWithLevel<Level>();
        level->hasBarricades = inTheMiddle;
        level->hasBarricadesInFrontOfBases = inFrontOfBases;
        RunFrames(1);
        return level;
    }

    // Returns the controller's own list, not a copy, so a barricade that falls is gone at the next
    // call and later indices shift.
    std::vector<Combatant*>& barricades() { return controller().GetBarricades()->barricades; }
    static float StatueX(Team* team) { return team->statue->Position().x; }
    static void Hit(Barricade& barricade, float amount, Unit* inflictor = nullptr) {
        barricade.Damage(amount, 1, inflictor, false, true, Unit::DAMAGE_TYPE::NORMAL, false, std::nullopt, true);
    }
};

TEST_F(BarricadeTest, TheLevelPlacesOneInTheMiddleAndOneBeforeEachBase) {
    Level* level = StartBattle(true, true);
    Team* friendly = controller().FriendlyTeam();
    Team* enemy = controller().EnemyTeam();
    ASSERT_EQ(barricades().size(), 3u);
    const float offset = level->barricadeInFrontOfBasesOffsetFromStatue;
    // In list order. With statues at -20 and 20 and an offset of 5, the places would be 0, -15 and
    // 15.
    const struct {
        float x;
        float facing;
    } expected[] = {
        {(StatueX(friendly) + StatueX(enemy)) / 2, -1},
        {StatueX(friendly) + offset, 1},
        {StatueX(enemy) - offset, -1},
    };
    for (std::size_t i = 0; i < 3; ++i) {
        Barricade* barricade = AsUnit<Barricade>(barricades()[i]);
        EXPECT_FLOAT_EQ(barricade->Position().x, expected[i].x) << i;
        EXPECT_FLOAT_EQ(barricade->Position().y,
                        (BattlefieldPresenter::BattlefieldTop + BattlefieldPresenter::BattlefieldBottom) / 2);
        EXPECT_FLOAT_EQ(barricade->transform().localScale().x, expected[i].facing) << i;
        EXPECT_FLOAT_EQ(barricade->directionFacing, expected[i].facing) << i;
        EXPECT_EQ(barricade->team, nullptr) << "a barricade serves neither side";
        EXPECT_EQ(barricade->type, Unit::Type::BARRICADE);
    }
}

TEST_F(BarricadeTest, ABlowFromTheSideItHoldsBackLandsOnItsFrontNotItsBack) {
    StartBattle(true, false);
    controller().StartGame();
    Barricade& barricade = *AsUnit<Barricade>(barricades()[0]);  // blocks the friendly side, facing it
    Unit* soldier = AsUnit(controller().FriendlyTeam()->BuildUnit(Unit::Type::RIZUVUREVA, true, nullptr, nullptr));
    ASSERT_NE(soldier, nullptr);
    const float before = barricade.health;
    // The blow carries the friendly team's direction, as a real one from that side would. The loss
    // must be exactly 10 times the soldier's own multiplier, so any further factor fails the test.
    barricade.Damage(10, controller().FriendlyTeam()->direction, soldier, false, true, Unit::DAMAGE_TYPE::NORMAL,
                     false, std::nullopt, true);
    EXPECT_FLOAT_EQ(before - barricade.health, 10 * soldier->damageMultiplier)
        << "no back-hit factor on a friendly blow";
}

TEST_F(BarricadeTest, ALevelWithoutBarricadesHasNone) {
    StartBattle(false, false);
    EXPECT_TRUE(barricades().empty());
}

TEST_F(BarricadeTest, TheDefendLineStopsBehindTheFirstBarricadeItWouldPass) {
    StartBattle(true, true);
    Team* friendly = controller().FriendlyTeam();
    const float front = barricades()[1]->Position().x;  // the friendly base's barricade
    const float middle = barricades()[0]->Position().x;
    // 3.1 short of the barricade the line stays put; at 2.9 it is pulled back to 3.5 short.
    EXPECT_FLOAT_EQ(friendly->AdjustDefendPositionBehindBarricade(front - 3.1f), front - 3.1f);
    EXPECT_FLOAT_EQ(friendly->AdjustDefendPositionBehindBarricade(front - 2.9f), front - 3.5f);
    // This line is past the friendly base's barricade too, but the middle one has index 0, so the
    // result is measured from it.
    EXPECT_FLOAT_EQ(friendly->AdjustDefendPositionBehindBarricade(middle - 2.9f), middle - 3.5f)
        << "both qualify: the first in list order decides";
    Team* enemy = controller().EnemyTeam();
    const float enemyFront = barricades()[2]->Position().x;
    // The enemy side mirrors this, with the distances added instead of subtracted.
    EXPECT_FLOAT_EQ(enemy->AdjustDefendPositionBehindBarricade(enemyFront + 3.1f), enemyFront + 3.1f);
    EXPECT_FLOAT_EQ(enemy->AdjustDefendPositionBehindBarricade(enemyFront + 2.9f), enemyFront + 3.5f);
}

TEST_F(BarricadeTest, ItsBarStaysHiddenUntilTheFirstDamageAndThenEasesTowardTheHealth) {
    StartBattle(true, false);
    Barricade& barricade = *AsUnit<Barricade>(barricades()[0]);
    HealthBar& bar = *barricade.healthBar;
    EXPECT_EQ(bar.bar.color, bar.badColor);
    RunFrames(2);
    EXPECT_FALSE(bar.gameObject().activeSelf());

    const float max = barricade.MaxHealth();
    controller().StartGame();
    Unit* soldier = AsUnit(controller().FriendlyTeam()->BuildUnit(Unit::Type::RIZUVUREVA, true, nullptr, nullptr));
    ASSERT_NE(soldier, nullptr);
    // An eighth of the maximum, scaled by the soldier's multiplier, has to leave the share
    // strictly between 0 and 1 for the easing to be visible.
    Hit(barricade, max / 8, soldier);
    const float share = barricade.health / max;
    EXPECT_LT(share, 1) << "damage needs no team of the barricade's";
    EXPECT_GT(share, 0);
    RunFrames(1);
    EXPECT_TRUE(bar.gameObject().activeSelf());
    // The frame that reveals the bar still shows it full; easing begins on the next one.
    EXPECT_FLOAT_EQ(bar.bar.fillAmount, 1);
    RunFrames(1);
    // If the share were 0.875, the fill would be 1 - 0.125 * 0.1 = 0.9875.
    EXPECT_FLOAT_EQ(bar.bar.fillAmount, 1 + (share - 1) * 0.1f) << "a tenth of the gap per frame";
}

TEST_F(BarricadeTest, AFallenBarricadeLeavesTheListAndTheField) {
    StartBattle(true, true);
    Barricade* middle = AsUnit<Barricade>(barricades()[0]);
    // One point over the maximum, with no inflictor, so no multiplier alters the blow.
    Hit(*middle, middle->MaxHealth() + 1);
    ASSERT_EQ(barricades().size(), 2u);
    EXPECT_EQ(std::find(barricades().begin(), barricades().end(), middle), barricades().end());
    EXPECT_FALSE(middle->gameObject().activeSelf());
    // Having no team, a fallen barricade must not count among the friendly losses.
    EXPECT_EQ(controller().FriendlyTeam()->unitsLost, 0);
}

TEST_F(BarricadeTest, StatusEffectsNeverTouchABarricade) {
    StartBattle(true, false);
    Barricade& barricade = *AsUnit<Barricade>(barricades()[0]);
    barricade.Poison(5);
    barricade.Burn(8);
    barricade.Slow();
    barricade.Freeze();
    // Checked without running a frame, so an effect that took hold could not have worn off first.
    EXPECT_FALSE(barricade.IsPoisoned());
    EXPECT_FALSE(barricade.IsBurnt());
    EXPECT_FALSE(barricade.IsSlowed());
    EXPECT_FALSE(barricade.IsFrozen());
}

}  // namespace
}  // namespace quendar::testing

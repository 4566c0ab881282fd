// The giant boss battle on its shipped template: the statue breaks once, the
// enemy army dies and stays gone, friendly units in front of the statue are
// thrown back, the boss enters at the wall, and the end sequence runs on taps
// to a single win whose rewards follow it.
#include <gtest/gtest.h>


#include "battle/BattleScreen.h"
#include "battle/GameController.h"
#include "battle/ShapeRenderer.h"
#include "battle/Team.h"
#include "battle/UserInterface.h"
#include "levels/GiantBossLevel.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Input.h"
#include "platform/physics/Rigidbody.h"
#include "progress/CampaignData.h"
#include "tests/battle/BattleFixture.h"
#include "units/HealthBar.h"
#include "units/Statue.h"
#include "units/UnitList.h"

namespace quendar::testing {
namespace {

class GiantBossLevelTest : public BattleFixture {
protected:
    void SetUp() override {
        BattleFixture::SetUp();
        LoadBattle("Level12");
        controller().StartGame();
        RunFrames(1);
        // The cast gives null when the template carries another kind of level; the assert in SetUp
        // then keeps the test body from running.
        level = dynamic_cast<GiantBossLevel*>(Level::Instance(*engine));
        ASSERT_NE(level, nullptr);
    }

    Team& Friendly() { return *controller().FriendlyTeam(); }
    Team& Enemy() { return *controller().EnemyTeam(); }
    Statue& EnemyStatue() { return *AsUnit<Statue>(Enemy().statue); }
    float WallX() { return Enemy().wall->transform().Position().x; }

    // Brings the enemy statue to just under the break line and runs the frame that notices it.
    void BreakStatue() {
        Statue& statue = EnemyStatue();
        // One point under the line. The level tests the share during its own update, so nothing
        // happens until the next frame runs.
        statue.health = GiantBossLevel::kStatueBreakShare * statue.MaxHealth() - 1;
        RunFrames(1);
        ASSERT_TRUE(level->hasSpawnedSuperGiant);
    }

    // Breaks the statue and runs until the boss stands at the wall.
    Unit* BringInTheBoss() {
        BreakStatue();
        // The boss appears near 14.85 s and steps in about 0.1 s later, so 15.2 s leaves a small
        // margin after the step. The result can be null, which callers assert against before using
        // it.
        RunSeconds(15.2);
        return level->giant.Get();
    }

    // A press this frame and the release the next: one tap.
    void Tap() {
        // Press and release need a frame each; injected together, no frame would see the button
        // held.
        engine->input().InjectMouseButtonDown(platform::MouseButton::Left);
        RunFrames(1);
        engine->input().InjectMouseButtonUp(platform::MouseButton::Left);
        RunFrames(1);
    }

    // Runs frames, tapping every few, until the test holds or the frames run out.
    template <class Done>
    bool TapUntil(Done done, int frames) {
        // One round is 12 frames, 2 in Tap and 10 after it, so a limit of 1800 frames allows at
        // most 150 taps. The condition is tested between rounds, not on each frame.
        for (int i = 0; i < frames && !done(); i += 12) {
            Tap();
            RunFrames(10);
        }
        return done();
    }

    Unit* PlaceFriendly(Unit::Type type, float x) {
        Unit* unit = AsUnit(Friendly().BuildUnit(type, true, nullptr, nullptr));
        platform::Vec3 p = unit->transform().Position();
        // Only x is the caller's; y comes from the enemy statue, so that distance along x alone
        // decides who is in reach, and z stays as built.
        p.x = x;
        p.y = EnemyStatue().transform().Position().y;
        unit->transform().SetPosition(p);
        return unit;
    }

    GiantBossLevel* level = nullptr;
};

TEST_F(GiantBossLevelTest, TheStatueBreaksOnceBelowItsLineAndTheEnemyArmyDiesAndStaysGone) {
    Statue& statue = EnemyStatue();
    statue.health = GiantBossLevel::kStatueBreakShare * statue.MaxHealth() + 1;
    RunFrames(2);
    EXPECT_FALSE(level->hasSpawnedSuperGiant) << "still above the line";

    // The statue is itself one of the units, so a sum above 1 shows that there is an army to lose;
    // without it the loop below would prove nothing.
    ASSERT_GT(Enemy().militaryPopulation + static_cast<int>(Enemy().units.size()), 1);
    // Something must be waiting in the queue, or the check that the break empties it would pass by
    // itself.
    Enemy().QueueUnit(Unit::Type::RIZUVUREVA);
    BreakStatue();
    for (Unit* unit : Units(Enemy().units)) EXPECT_EQ(unit->type, Unit::Type::STATUE);
    EXPECT_TRUE(Enemy().buildQueue.empty());
    const auto* breaking = statue.gameObject().FindDescendant("BreakApart");
    ASSERT_NE(breaking, nullptr);
    EXPECT_TRUE(breaking->activeSelf());
    EXPECT_FALSE(statue.renderer->gameObject().activeSelf()) << "the intact statue is hidden";

    // The gold would pay for new units and the timer of 1000 makes the spawn groups due, so both
    // ways of getting reinforcements are open unless the level closes them.
    Enemy().SetGold(5000);
    // Past every spawn group's time and the reveal, before the boss.
    level->spawnGroupTimer = 1000;
    RunSeconds(8);
    EXPECT_EQ(Enemy().Gold(), 0);
    for (Unit* unit : Units(Enemy().units)) EXPECT_EQ(unit->type, Unit::Type::STATUE) << "no group, no build";
    const auto* explosion = statue.gameObject().FindDescendant("Explosion");
    EXPECT_TRUE(explosion && explosion->activeSelf()) << "the explosion at 5.3 s";
    const auto* figure = statue.gameObject().FindDescendant("Giant");
    EXPECT_TRUE(figure && figure->activeSelf()) << "the giant revealed at 6.3 s";
    EXPECT_FALSE(breaking->activeSelf());
    // Hurts the statue after it broke, so that the check covers a bar that has fresh damage to
    // report.
    statue.Damage(10, 0, nullptr, false, false, Unit::DAMAGE_TYPE::NORMAL, false, std::nullopt, true);
    RunFrames(1);
    EXPECT_FALSE(statue.healthBar->gameObject().activeSelf()) << "a broken statue shows no health bar";
}

TEST_F(GiantBossLevelTest, TheRevealThrowsBackAndStunsOnlyFriendlyUnitsCloseInFrontOfTheStatue) {
    const float statueX = EnemyStatue().transform().Position().x;
    // The friendly side stands at smaller x than the enemy statue. Of the three places, 2 in front
    // is in reach, 6 in front is too far, and 1 past the statue is on the wrong side.
    Unit* inFront = PlaceFriendly(Unit::Type::RIZUVUREVA, statueX - 2);
    Unit* farAway = PlaceFriendly(Unit::Type::RIZUVUREVA, statueX - 6);
    Unit* behind = PlaceFriendly(Unit::Type::RIZUVUREVA, statueX + 1);
    BreakStatue();
    RunSeconds(8.4);
    // Read at 8.4 s, just before the throw. The three units are of one type, so this one value
    // serves as the expected health for the other two as well.
    const float full = inFront->health;
    EXPECT_EQ(farAway->health, full);
    RunSeconds(0.2);
    EXPECT_FLOAT_EQ(inFront->health, full - GiantBossLevel::kKnockBackDamage);
    EXPECT_TRUE(inFront->IsStunned());
    EXPECT_LT(inFront->Body()->velocity().x, 0) << "thrown away from the statue";
    EXPECT_EQ(farAway->health, full);
    EXPECT_EQ(behind->health, full);
    EXPECT_FALSE(farAway->IsStunned());
    EXPECT_FALSE(behind->IsStunned());
}

TEST_F(GiantBossLevelTest, TheBossEntersBehindTheWallThenStepsInWithoutCountingTowardPopulation) {
    BreakStatue();
    // Read after the break, because the army's death has already lowered it; from here on only the
    // boss could change it.
    const int population = Enemy().GetPopulation();
    RunSeconds(14.85);
    Unit* boss = level->giant.Get();
    ASSERT_NE(boss, nullptr);
    EXPECT_EQ(boss->type, Unit::Type::GIANT_BOSS);
    EXPECT_NEAR(boss->transform().Position().x, WallX() + 10, 0.5f);
    EXPECT_EQ(Enemy().GetPopulation(), population);
    // The two readings are 0.1 s apart: at 14.85 s the boss is 10 past the wall, at 14.95 s only 2
    // past it. The window is narrow, so a shift in the level's timing breaks this test first.
    RunSeconds(0.1);
    EXPECT_NEAR(boss->transform().Position().x, WallX() + 2, 0.5f);
    EXPECT_TRUE(level->isGiantAlive);
}

TEST_F(GiantBossLevelTest, FriendlyUnitsStandStillWhileTheBossIsAwaitedAndMoveAgainWhenItComes) {
    Unit* fighter = PlaceFriendly(Unit::Type::RIZUVUREVA, 0);
    EXPECT_FALSE(level->ShouldUnitStandStill(*fighter));
    BreakStatue();
    EXPECT_TRUE(level->ShouldUnitStandStill(*fighter));
    RunSeconds(15.2);
    EXPECT_FALSE(level->ShouldUnitStandStill(*fighter));
    // The pointer is asserted before the next line dereferences it.
    ASSERT_NE(level->giant.Get(), nullptr);
    EXPECT_FALSE(level->ShouldUnitCheer(*level->giant));
}

TEST_F(GiantBossLevelTest, TheEndSequenceRunsOnTapsToOneWinAndTheRewardsFollowIt) {
    Unit* boss = BringInTheBoss();
    ASSERT_NE(boss, nullptr);
    const int levelBefore = CampaignData::Of(*engine).level;
    boss->Kill(false, 1, false, nullptr);
    RunFrames(1);
    EXPECT_TRUE(level->hasStartedWinSequence);
    EXPECT_TRUE(BattleScreen::Instance(*engine)->disablePauseMenu);
    EXPECT_FALSE(controller().HasEnded()) << "the sequence plays before the result";

    // 2.2 s after the kill the runner has been spawned, but its unit component is off and the
    // player can no longer select units.
    RunSeconds(2.2);
    Unit* runner = level->zivizuvu.Get();
    ASSERT_NE(runner, nullptr);
    EXPECT_EQ(runner->type, Unit::Type::ZIVIZUVU);
    EXPECT_FALSE(runner->enabled());
    EXPECT_FALSE(UserInterface::Instance(*engine)->isUnitSelectionEnabled);

    // The run and the grab, then the tap phase: the scene slows to a stop without taps.
    ASSERT_TRUE(TapUntil([&] { return level->isCameraLookingAtZivizuvu; }, 60 * 30));
    // The grab leaves the runner 2.9 to the left of the boss, within a hundredth.
    EXPECT_NEAR(runner->transform().Position().x, boss->transform().Position().x - 2.9f, 0.01f);
    RunSeconds(6);
    EXPECT_LT(engine->clock().TimeScale(), 0.01) << "no taps: a standstill";
    EXPECT_FALSE(controller().HasEnded());

    // Both conditions are needed: normal speed alone also holds before the slowdown, and a hidden
    // prompt alone does not show that time has recovered.
    ASSERT_TRUE(TapUntil([&] { return engine->clock().TimeScale() == 1 && !BattleScreen::Instance(*engine)->tapPrompt->activeSelf(); },
                         60 * 30))
        << "taps carry the scene past the tap phase";
    EXPECT_GE(level->totalTaps, 2);
    RunSeconds(12);  // the zoom, the fade and its end
    // The battle is over before the win screen shows; the screen and the campaign step come with
    // the delayed win.
    EXPECT_TRUE(controller().HasEnded());
    EXPECT_EQ(controller().WinningTeam(), &Friendly());
    EXPECT_NE(engine->FindWithTag("Fade"), nullptr);
    RunSeconds(4);  // the delayed win
    EXPECT_TRUE(BattleScreen::Instance(*engine)->winScreen->activeSelf());
    // An exact step of one: a win counted twice would give levelBefore + 2.
    EXPECT_EQ(CampaignData::Of(*engine).level, levelBefore + 1) << "the campaign moved on once";
}

TEST_F(GiantBossLevelTest, LosingTheFriendlyStatueDuringTheEndSequenceStillLoses) {
    Unit* boss = BringInTheBoss();
    ASSERT_NE(boss, nullptr);
    boss->Kill(false, 1, false, nullptr);
    // At 3 s the sequence is running but far from its end, so no winner is set yet and the loss
    // can still decide the battle.
    RunSeconds(3);
    ASSERT_TRUE(level->hasStartedWinSequence);
    AsUnit<Statue>(Friendly().statue)->Kill(false, 1, false, nullptr);
    RunFrames(1);
    EXPECT_TRUE(controller().HasEnded());
    EXPECT_EQ(controller().WinningTeam(), &Enemy());
}

}  // namespace
}  // namespace quendar::testing

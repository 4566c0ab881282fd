// The special battles' own rules, on their small test levels: the mission's
// sun, win tests, countdown and gifts, the attack at sunset, the sandbox's
// camera and last-side-standing rule, the tournament's game type and the two
// sunset battles.
#include <gtest/gtest.h>

#include "battle/BattleScreen.h"
#include "battle/GameCamera.h"
#include "battle/HudText.h"
#include "battle/Team.h"
#include "levels/LastAmbushLevel.h"
#include "levels/RizuvurevaCounterLevel.h"
#include "levels/SagaLevel.h"
#include "levels/SandboxLevel.h"
#include "levels/SuperDeathMatchLevel.h"
#include "levels/TournamentLevel.h"
#include "progress/MissionsController.h"
#include "store/InventoryController.h"
#include "tests/battle/BattleFixture.h"
#include "units/UnitList.h"

namespace quendar::testing {
namespace {

using LT = Level::LEVEL_TYPE;

// Runs the special levels on small templates under Tests/. Load only opens a battle; Start also
// begins it and runs one frame, so the level has updated once before the test looks. Tests rarely
// wait for a sunset: they write day.timeElapsed, run a frame and read what the level did to the
// stances, the HUD or the result. KillArmy, AnySoldier and Hurt make the events that the levels
// watch for.
class LevelKindsTest : public BattleFixture {
protected:
    template <class L>
    L& Load(const std::string& level) {
        LoadBattle("Tests/" + level);
        L* live = dynamic_cast<L*>(Level::Instance(*engine));
        EXPECT_NE(live, nullptr) << level;
        return *live;
    }
    template <class L>
    L& Start(const std::string& level) {
        L& live = Load<L>(level);
        controller().StartGame();
        RunFrames(1);
        return live;
    }
    Team& Friendly() { return *controller().FriendlyTeam(); }
    Team& Enemy() { return *controller().EnemyTeam(); }
    // Kills every unit of the side but its statue, and takes its gold so that it builds no more.
    static void KillArmy(Team& team) {
        team.SetGold(0);
        // The living are gathered first and killed afterwards, so that no kill happens while
        // team.units is being walked.
        std::vector<Unit*> living;
        for (Combatant* c : team.units)
            if (Unit* unit = AsUnit(c); unit && unit != team.statue && !unit->IsDead()) living.push_back(unit);
        for (Unit* unit : living) unit->Kill(false, 1, false, nullptr);
    }
    // The first living unit of the side that is not its statue.
    static Unit* AnySoldier(Team& team) {
        // Miners are passed over too, so a side left with only its statue and miners gives
        // nullptr; callers assert on that before they hurt the unit.
        for (Combatant* c : team.units)
            if (Unit* unit = AsUnit(c); unit && unit != team.statue && !unit->IsDead() && unit->type != Unit::Type::MINER)
                return unit;
        return nullptr;
    }
    // A light hit, enough for a level that watches for hurt units. The level sees it in its next
    // update, so tests run a frame after it.
    static void Hurt(Unit& unit) {
        unit.Damage(1, 1, nullptr, false, false, Unit::DAMAGE_TYPE::NORMAL, false, std::nullopt, true);
    }
    BattleScreen& Hud() { return *BattleScreen::Instance(*engine); }
};

TEST_F(LevelKindsTest, AMissionsObjectiveFollowsItsTypeItsSunAndItsAttack) {
    struct Case {
        LT type;
        bool moon, attackAtSunset;
        const char* text;
    };
    // Only a defence reads both flags. The attack rows name sunset or sunrise from the moon flag,
    // while the standard and sandbox rows give the plain objective, even with both flags set. The
    // texts are compared letter by letter, including the capital in "At Sunrise".
    const Case cases[] = {
        {LT::DEFENCE, false, false, "Survive until Sunset"},
        {LT::DEFENCE, false, true, "Survive the Attack at Sunset"},
        {LT::DEFENCE, true, false, "Survive the Night"},
        {LT::DEFENCE, true, true, "Survive the Attack At Sunrise"},
        {LT::ATTACK, false, true, "Destroy The Enemy Statue Before Sunset"},
        {LT::ATTACK, true, false, "Destroy The Enemy Statue Before Sunrise"},
        {LT::STANDARD, true, true, "Destroy The Enemy Statue"},
        {LT::SANDBOX, false, false, "Destroy The Enemy Statue"},
    };
    // No battle is loaded: the objective follows from three fields of the component, so one
    // instance is rewritten for each row.
    auto* level = engine->CreateObject("Mission")->AddComponent<SagaLevel>();
    for (const Case& c : cases) {
        level->levelType = c.type;
        level->isMoonInsteadOfSun = c.moon;
        level->attackAtSunset = c.attackAtSunset;
        EXPECT_EQ(level->Objective(), c.text);
    }
    EXPECT_EQ(level->GetGameType(), Level::GAME_TYPE::SAGA);
}

TEST_F(LevelKindsTest, TheCountdownSaysMinutesThenSeconds) {
    // Long times round to the nearest minute: 200 / 60 = 3.33 gives 3, and 150 / 60 = 2.5 gives 3.
    EXPECT_EQ(SagaLevel::CountdownText(200, false), "3 minutes until sunset");
    EXPECT_EQ(SagaLevel::CountdownText(150, false), "3 minutes until sunset") << "2.5 rounds away from zero";
    // Here the half is not rounded up: 90 s is 1.5 minutes and reads as 1.
    EXPECT_EQ(SagaLevel::CountdownText(90, false), "1 minute until sunset");
    EXPECT_EQ(SagaLevel::CountdownText(120, true), "2 minute until sunrise");
    // Under a minute the count is in whole seconds, rounded to the nearest: 45.4 gives 45 and 45.5
    // gives 46.
    EXPECT_EQ(SagaLevel::CountdownText(45.4f, false), "45 seconds until sunset");
    EXPECT_EQ(SagaLevel::CountdownText(45.5f, true), "46 seconds until sunrise");
}

TEST_F(LevelKindsTest, TheSunHangsOnTheCameraAndSetsOverTheDay) {
    SagaLevel& level = Start<SagaLevel>("SagaDefence");
    platform::GameObject* sun = level.day.sun.Get();
    ASSERT_NE(sun, nullptr);
    EXPECT_EQ(sun->tag(), "Sun");
    // The sun is a child of the camera and moves with it, which is why the checks below read its
    // local position.
    EXPECT_EQ(sun->parent(), &controller().gameCamera->gameObject());
    const platform::Vec3 start = level.day.originalSunPosition;
    level.day.timeElapsed = level.day.timeForSunToSet / 2;
    RunFrames(1);
    // Linear from the start height to the set height. The fraction is taken from timeElapsed after
    // the frame, since that frame also moved the clock on and it is no longer exactly one half.
    const float half = start.y + (level.day.sunSetPositionY - start.y) * (level.day.timeElapsed / level.day.timeForSunToSet);
    EXPECT_NEAR(sun->transform().localPosition().y, half, 1e-4);
    EXPECT_EQ(sun->transform().localPosition().x, start.x);
    // Three times the day's length: without a limit on the fraction the sun would sink three times
    // as far as its set height.
    level.day.timeElapsed = level.day.timeForSunToSet * 3;
    RunFrames(1);
    EXPECT_FLOAT_EQ(sun->transform().localPosition().y, level.day.sunSetPositionY) << "it stays down after sunset";
}

TEST_F(LevelKindsTest, AMoonMissionHasTheMoonInsteadOfTheSun) {
    struct Case {
        const char* level;
        const char* sky;
    };
    // Neither battle is started, as the sky body is in place once the level is loaded. The moon is
    // held in the same day.sun field.
    for (const Case& c : {Case{"SagaDefence", "Sun"}, Case{"SagaAttack", "MoonSaga"}}) {
        const platform::GameObject* sky = Load<SagaLevel>(c.level).day.sun.Get();
        ASSERT_NE(sky, nullptr) << c.level;
        EXPECT_EQ(sky->name(), c.sky);
        // Counted after each load, so the second pass also shows that the first battle's sky is
        // gone.
        EXPECT_EQ(engine->FindAllWithTag("Sun").size(), 1u);
    }
}

TEST_F(LevelKindsTest, ADefenceIsWonByClearingTheEnemyNotBySunset) {
    SagaLevel& level = Start<SagaLevel>("SagaDefence");
    // Puts the day long past its end while enemies still live and a group is still to come.
    level.day.timeElapsed = 1000;
    RunSeconds(1);
    EXPECT_FALSE(controller().HasEnded()) << "sunset alone wins nothing";
    RunSeconds(5);  // the enemy's last group comes at 5 s
    // With groups outstanding, an empty field would not count as cleared, so the army is killed
    // only after the last one has arrived.
    ASSERT_FALSE(level.hasMoreSpawnGroupsToSpawn);
    KillArmy(Enemy());
    RunSeconds(0.5);
    EXPECT_TRUE(level.hasTriggeredEndCondition);
    EXPECT_FALSE(controller().HasEnded()) << "the win waits 1.5 s";
    // 0.5 s and 1.2 s make 1.7 s since the kill, just past the 1.5 s wait.
    RunSeconds(1.2);
    EXPECT_TRUE(controller().HasEnded());
    EXPECT_EQ(controller().WinningTeam(), &Friendly());
}

TEST_F(LevelKindsTest, AnAttackIsLostAtSunsetUnlessTheStatueFallsThatFrame) {
    for (const bool statueFalls : {false, true}) {
        SCOPED_TRACE(statueFalls);
        SagaLevel& level = Start<SagaLevel>("SagaAttack");
        ASSERT_NE(Enemy().statue, nullptr);
        // A hair past sunset, so the loss is due in the next frame. With the statue at zero health
        // as well, both endings fall due in that same frame and the player's win must take
        // precedence.
        level.day.timeElapsed = level.day.timeForSunToSet + 0.01f;
        if (statueFalls) Enemy().statue->health = 0;
        RunFrames(1);
        ASSERT_TRUE(controller().HasEnded());
        EXPECT_EQ(controller().WinningTeam(), statueFalls ? &Friendly() : &Enemy());
    }
}

TEST_F(LevelKindsTest, AnAttacksCountdownShowsOnlyInItsLastFifteenSeconds) {
    SagaLevel& level = Start<SagaLevel>("SagaAttack");
    controller().gameCamera->SetCameraPosition(Enemy().statue->transform().Position().x, 1);
    level.day.timeElapsed = level.day.timeForSunToSet - 18;
    // Emptied by hand, so that the check shows this frame wrote nothing, whatever an earlier frame
    // left there. At 18 s to go the countdown is still outside its last 15.
    Hud().attackingAtSunsetText.clear();
    RunFrames(1);
    EXPECT_EQ(Hud().attackingAtSunsetText, "");
    // 14.2 s remain, and slightly less after the frame, which rounds to the 14 in the text.
    level.day.timeElapsed = level.day.timeForSunToSet - 14.2f;
    RunFrames(1);
    EXPECT_EQ(Hud().attackingAtSunsetText, "14 seconds remaining");
    EXPECT_TRUE(Hud().attackingAtSunsetPanelShown);
    EXPECT_GT(Hud().attackingAtSunsetAlpha, 0);
    RunFrames(1);  // the HUD draws what the level wrote
    platform::GameObject* panel = Hud().attackingAtSunsetPanel.Get();
    ASSERT_NE(panel, nullptr);
    EXPECT_TRUE(panel->activeInHierarchy());
    EXPECT_EQ(HudText::Get(panel), "14 seconds remaining");
}

TEST_F(LevelKindsTest, TheEnemyWaitsForSunsetUntilItIsHurtAndThenAttacksForGood) {
    SagaLevel& level = Start<SagaLevel>("SagaSunset");
    RunSeconds(1);
    EXPECT_EQ(Enemy().stance, Team::Stance::DEFEND);
    EXPECT_FALSE(level._hasStartedAttacking);
    Unit* soldier = AnySoldier(Enemy());
    ASSERT_NE(soldier, nullptr);
    // The day has barely begun, so only the hurt can set off the attack.
    Hurt(*soldier);
    RunFrames(1);
    EXPECT_TRUE(level.hasBeenAgroed);
    EXPECT_EQ(Enemy().stance, Team::Stance::ATTACK);
    EXPECT_TRUE(level._hasStartedAttacking);
    EXPECT_FALSE(Hud().attackingAtSunsetPanelShown);
    // Orders the side back by hand; the level must set the attack stance again in its next update,
    // not just once when the attack begins.
    Enemy().Defend();
    RunFrames(1);
    EXPECT_EQ(Enemy().stance, Team::Stance::ATTACK) << "once begun, the attack goes on";
}

TEST_F(LevelKindsTest, TheEnemyAttacksAtSunset) {
    SagaLevel& level = Start<SagaLevel>("SagaSunset");
    RunSeconds(1);
    EXPECT_EQ(Enemy().stance, Team::Stance::DEFEND);
    // No unit is hurt in this test, so the clock alone starts the attack.
    level.day.timeElapsed = level.day.timeForSunToSet + 0.1f;
    RunFrames(1);
    EXPECT_EQ(Enemy().stance, Team::Stance::ATTACK);
    EXPECT_TRUE(level._hasStartedAttacking);
}

TEST_F(LevelKindsTest, GoldGiftsDueTogetherComeInOneFrameOnceEach) {
    SagaLevel& level = Start<SagaLevel>("SagaSunset");
    const int friendly = Friendly().Gold(), enemy = Enemy().Gold();
    while (level.spawnGroupTimer <= 3) RunFrames(1);
    // Both gifts are due by 3 s on the spawn clock, and that clock is what the loop waits on.
    EXPECT_TRUE(level.goldGifts[0].hasGifted && level.goldGifts[1].hasGifted);
    // Miners may have brought gold in meanwhile: none is spent, so count up from the start.
    EXPECT_GE(Friendly().Gold(), friendly + 120);
    EXPECT_GE(Enemy().Gold(), enemy + 60);
    // The friendly gift is 120, so paying it again would break the bound of 100, which still
    // leaves room for gold that miners bring in during the frame.
    const int after = Friendly().Gold();
    RunFrames(1);
    EXPECT_LT(Friendly().Gold(), after + 100) << "each gift is made once";
}

TEST_F(LevelKindsTest, NoGiftIsMadeOnceTheBattleHasEnded) {
    SagaLevel& level = Start<SagaLevel>("SagaSunset");
    controller().Lose();
    // Read after the loss. The 5 s that follow cover the times at which the gold and the items
    // would have been given.
    const int friendly = Friendly().Gold();
    RunSeconds(5);
    EXPECT_FALSE(level.goldGifts[0].hasGifted);
    EXPECT_EQ(Friendly().Gold(), friendly);
    EXPECT_FALSE(level.hasGiftedItemsOnFirstPlay) << "the items are kept for another play";
}

TEST_F(LevelKindsTest, SuperDeathMatchGivesItsGoldOnTheSpawnClock) {
    SuperDeathMatchLevel& level = Start<SuperDeathMatchLevel>("SuperDeathMatch");
    EXPECT_EQ(level.GetGameType(), Level::GAME_TYPE::TOURNAMENT);
    RunSeconds(1);
    // At 1 s the gift, due by 2 s on the spawn clock, is still open.
    EXPECT_FALSE(level.goldGifts[0].hasGifted);
    while (level.spawnGroupTimer <= 2) RunFrames(1);
    EXPECT_TRUE(level.goldGifts[0].hasGifted);
}

TEST_F(LevelKindsTest, ItemsAreGivenOncePerMissionAndDifficulty) {
    auto play = [&](CampaignData::DIFFICULTY difficulty) {
        // Set before the level starts, because whether the items are due depends on the difficulty
        // being played.
        MissionsController::Of(*engine).currentDifficulty = difficulty;
        SagaLevel& level = Start<SagaLevel>("SagaSunset");
        // Must be read before the items arrive: the flag is already true at the start when this
        // mission and difficulty have had theirs, and by 4.5 s it is true in either case.
        const bool due = !level.hasGiftedItemsOnFirstPlay;
        RunSeconds(4.5);
        EXPECT_TRUE(level.hasGiftedItemsOnFirstPlay);
        RunSeconds(0.6);
        return due;
    };
    auto held = [&] { return InventoryController::Of(*engine).GetNumberOfItemInInventory(Item::RIZUVUREVA_RAGE); };
    EXPECT_TRUE(play(CampaignData::DIFFICULTY::NORMAL));
    EXPECT_EQ(held(), 1);
    EXPECT_EQ(InventoryController::Of(*engine).GetNumberOfItemInInventory(Item::VUZEDIVO_RAIN), 1);
    EXPECT_FALSE(play(CampaignData::DIFFICULTY::NORMAL)) << "replayed at the same difficulty";
    EXPECT_EQ(held(), 1);
    // A new difficulty has its own record, so the items come again and the inventory, which lasts
    // across battles, goes from 1 to 2.
    EXPECT_TRUE(play(CampaignData::DIFFICULTY::HARD));
    EXPECT_EQ(held(), 2);
}

TEST_F(LevelKindsTest, TheSandboxCameraWatchesTheFightAndBothSidesAttack) {
    SandboxLevel& level = Start<SandboxLevel>("Sandbox");
    EXPECT_EQ(Friendly().statue, nullptr);
    EXPECT_EQ(Enemy().statue, nullptr);
    EXPECT_EQ(level.day.sun.Get(), nullptr) << "no sun in a sandbox";
    RunSeconds(3);
    EXPECT_EQ(Friendly().stance, Team::Stance::ATTACK);
    EXPECT_EQ(Enemy().stance, Team::Stance::ATTACK);
    // The average below needs at least one soldier to mean anything.
    ASSERT_GT(Friendly().militaryPopulation, 0);
    // Midway between the two armies' average positions: averages of -4 and 10 would put the camera
    // at 3. The wide tolerance allows for a camera that trails moving armies.
    const float centre = (Friendly().AverageMilitaryPositionX() + Enemy().AverageMilitaryPositionX()) / 2;
    EXPECT_NEAR(controller().gameCamera->CameraX(), centre, 0.5f);
}

TEST_F(LevelKindsTest, AnEmptySandboxIsLostAfterTwoSeconds) {
    Start<SandboxLevel>("Sandbox");
    // With both sides gone, the win and the loss hold at once, so the result shows which of them
    // the level tests first.
    KillArmy(Friendly());
    KillArmy(Enemy());
    RunSeconds(0.5);
    EXPECT_FALSE(controller().HasEnded()) << "the first 2 s decide nothing";
    RunSeconds(2);
    ASSERT_TRUE(controller().HasEnded());
    EXPECT_EQ(controller().WinningTeam(), &Enemy()) << "the loss is tested first";
}

TEST_F(LevelKindsTest, OnlyATournamentLevelIsATournamentBattle) {
    EXPECT_EQ(Load<TournamentLevel>("Tournament").GetGameType(), Level::GAME_TYPE::TOURNAMENT);
    LoadBattle("Tests/TestLevel");
    // The counterpart: an ordinary level from the same folder reports the campaign type.
    EXPECT_EQ(Level::Instance(*engine)->GetGameType(), Level::GAME_TYPE::CAMPAIGN);
}

TEST_F(LevelKindsTest, TheLastAmbushIsWonAfterSunsetOnceTheEnemyArmyIsGone) {
    LastAmbushLevel& level = Start<LastAmbushLevel>("LastAmbush");
    ASSERT_NE(level.day.sun.Get(), nullptr);
    RunFrames(1);
    EXPECT_EQ(Enemy().stance, Team::Stance::ATTACK);
    KillArmy(Enemy());
    // Clearing the army is only half of the win; a full second passes with no result because the
    // day has not run out.
    RunSeconds(1);
    EXPECT_FALSE(controller().HasEnded()) << "the sun is still up";
    level.day.timeElapsed = level.day.timeForSunToSet;
    RunSeconds(0.5);
    ASSERT_TRUE(controller().HasEnded());
    EXPECT_EQ(controller().WinningTeam(), &Friendly());
}

TEST_F(LevelKindsTest, TheLastAmbushIsLostWithTheStatue) {
    Start<LastAmbushLevel>("LastAmbush");
    // Emptied directly instead of through a kill, so the level must find the loss by reading the
    // statue's health.
    Friendly().statue->health = 0;
    RunFrames(1);
    ASSERT_TRUE(controller().HasEnded());
    EXPECT_EQ(controller().WinningTeam(), &Enemy());
}

TEST_F(LevelKindsTest, TheCounterEnemyAttacksWhenAnyOfItsUnitsIsHurt) {
    RizuvurevaCounterLevel& level = Start<RizuvurevaCounterLevel>("RizuvurevaCounter");
    RunSeconds(1);
    EXPECT_EQ(Enemy().stance, Team::Stance::DEFEND);
    Unit* soldier = AnySoldier(Enemy());
    ASSERT_NE(soldier, nullptr);
    soldier->doesAlwaysAttack = true;  // even such a unit's hurt counts here
    Hurt(*soldier);
    RunFrames(1);
    EXPECT_TRUE(level.hasBeenAgroed);
    EXPECT_EQ(Enemy().stance, Team::Stance::ATTACK);
}

TEST_F(LevelKindsTest, TheCounterIsWonOnlyOnceEveryEnemyGroupHasCome) {
    Start<RizuvurevaCounterLevel>("RizuvurevaCounter");
    KillArmy(Enemy());
    RunSeconds(1);
    EXPECT_FALSE(controller().HasEnded()) << "a group is still to come at 8 s";
    // 1 s and 7.5 s make 8.5 s, past the last group's time at 8 s.
    RunSeconds(7.5);
    // A second kill is needed for the units that have come since the first. The win then follows
    // within half a second.
    KillArmy(Enemy());
    RunSeconds(0.5);
    ASSERT_TRUE(controller().HasEnded());
    EXPECT_EQ(controller().WinningTeam(), &Friendly());
}

}  // namespace
}  // namespace quendar::testing

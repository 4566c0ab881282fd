// An Endless Undead night on the shipped level, played headless: the first
// night's army, the night clock and its win, what carries to the next night,
// a night already lost, the barricade bought for a night, the scaling of the
// dead and the rain.
#include <gtest/gtest.h>

#include <algorithm>

#include "battle/Barricades.h"
#include "battle/ParticleSystem.h"
#include "battle/Team.h"
#include "hud/Hud.h"
#include "hud/StartOfGameScroll.h"
#include "levels/EndlessUndead.h"
#include "platform/core/Log.h"
#include "platform/store/PreferenceStore.h"
#include "platform/store/Preferences.h"
#include "progress/EndlessUndeadController.h"
#include "progress/EndlessUndeadData.h"
#include "tests/battle/BattleFixture.h"
#include "units/UnitList.h"

namespace quendar::testing {
namespace {

using D = CampaignData::DIFFICULTY;
using U = UnitType;

// StartNight loads a night; the helpers then steer it and the tests read the level, the teams and
// the stored preferences. friendly() and enemy() ask the controller at each call, so they follow a
// reload, while a reference returned by StartNight belongs to that one battle and has to be taken
// anew after the next StartNight.
class EndlessUndeadTest : public BattleFixture {
protected:
    // The night stored in the preferences, on the run's slot, up to its start.
    EndlessUndead& StartNight() {
        // The mode is switched before the load, so the level starts on the run's slot. One frame
        // passes before StartGame and one after it, so both the loading and the start have run
        // when a test first looks.
        EndlessUndeadController::Of(*engine).SwitchToEndlessUndeadMode();
        LoadBattle("Endless Undead/EndlessUndead");
        RunFrames(1);
        controller().StartGame();
        RunFrames(1);
        return *dynamic_cast<EndlessUndead*>(Level::Instance(*engine));
    }
    platform::PreferenceStore& prefs() { return platform::Preferences(*engine); }
    Team& friendly() { return *controller().FriendlyTeam(); }
    Team& enemy() { return *controller().EnemyTeam(); }
    // Runs until the battle is decided or the seconds are out; eachFrame runs before every frame.
    void RunUntilDecided(double seconds, const std::function<void()>& eachFrame = {}) {
        // The limit is a number of frames, the seconds divided by kFrame and cut to a whole
        // number. The loop also stops as soon as the battle has ended, so a caller has to ask
        // HasEnded to learn which of the two happened.
        for (int i = 0; i < static_cast<int>(seconds / kFrame) && !controller().HasEnded(); ++i) {
            // An empty std::function tests false, so a call without a callback simply runs the
            // frames.
            if (eachFrame) eachFrame();
            RunFrames(1);
        }
    }
    void HealStatue() { friendly().statue->health = AsUnit(friendly().statue)->MaxHealth(); }
    void KillTheDead() {
        // The list may hold null entries, and it holds the statue, which must stay standing: a
        // test that empties the field wants the night clock to decide the battle.
        for (Unit* unit : Units(enemy().units))
            if (unit && unit->type != U::STATUE && !unit->IsDead()) unit->Kill(false, 1, false, nullptr);
    }
    // The kinds come in the order of the team's list, not in a fixed one; sort them before
    // comparing.
    std::vector<U> FriendlyKinds() {
        std::vector<U> kinds;
        for (const Unit* unit : Units(friendly().units))
            if (unit && unit->type != U::STATUE) kinds.push_back(unit->type);
        return kinds;
    }
};

TEST_F(EndlessUndeadTest, TheFirstNightBringsFourUnitsAroundTheStatue) {
    EndlessUndead& level = StartNight();
    EXPECT_EQ(level.GetGameType(), BattleLevel::GAME_TYPE::ENDLESS_UNDEAD);
    EXPECT_TRUE(CampaignData::Of(*engine).IsInEndlessUndeadMode());
    const platform::Vec2 statue = friendly().statue->Position();
    const struct {
        U kind;
        float dx, dy;
    } expected[] = {{U::MINER, 0.8f, -0.45f}, {U::ZIVIZUVU_RODEVED, 4, 0}, {U::ARCHER, 3, 1},
                    {U::RIZUVUREVA_ENDLESS_UNDEAD, 3, -1}};
    std::vector<U> kinds = FriendlyKinds();
    // Sorting goes by enumerator value, so the expected list below has to be written in that order
    // too.
    std::sort(kinds.begin(), kinds.end());
    EXPECT_EQ(kinds, (std::vector<U>{U::ARCHER, U::MINER, U::ZIVIZUVU_RODEVED, U::RIZUVUREVA_ENDLESS_UNDEAD}));
    for (const auto& e : expected)
        for (const Unit* unit : Units(friendly().units))
            if (unit && unit->type == e.kind) {
                // A kind missing from the field would slip through this loop without a check; the
                // comparison of the sorted kinds above is what catches it.
                EXPECT_NEAR(unit->Position().x, statue.x + e.dx, 0.5f) << UnitTypeName(e.kind);
            }
    EXPECT_EQ(EndlessUndeadData::UnitsSeen(prefs()), (std::vector<U>{U::ZOMBIE}));
    EXPECT_GT(level.numUnitsToSpawn, 0);
    const StartOfGameScroll& scroll = *Hud::Instance(*engine)->startOfGameScroll;
    // Nights are stored from zero but shown from one: day 0 reads as Night 1.
    EXPECT_EQ(scroll.title, "Night 1 Survivors");
    EXPECT_EQ(scroll.endlessUndeadGold, std::to_string(friendly().Gold()));
    // The first strike is only scheduled: 8 to 28 s of game clock on.
    const double now = engine->clock().Time();
    // The strike was scheduled some frames before now was read, so it can lie slightly less than 8
    // s ahead; the half second on both ends absorbs that.
    EXPECT_GE(level.nextLightningStrike, now + 8 - 0.5);
    EXPECT_LE(level.nextLightningStrike, now + 28 + 0.5);
}

TEST_F(EndlessUndeadTest, ANightReachedWithoutItsSlotSelectedPlaysOnTheRunsSlot) {
    // Another slot is selected and the battle is loaded directly, without StartNight, so nothing
    // but the level itself can bring the run's mode back.
    CampaignData::Of(*engine).SetSaveSlot(0);
    EndlessUndeadData::SetHasBarricade(prefs(), true);
    LoadBattle("Endless Undead/EndlessUndead");
    EXPECT_TRUE(CampaignData::Of(*engine).IsInEndlessUndeadMode());
    EXPECT_EQ(controller().GetBarricades()->barricades.size(), 1u) << "the bought barricade is placed";
}

TEST_F(EndlessUndeadTest, TheNightIsWonWhenItsClockRunsOutEvenWithTheDeadOnTheField) {
    EndlessUndead& level = StartNight();
    // The first run stops 5 s short of the end to show that the night is still undecided. The
    // second has 10 s, enough for those 5 and for the 2 s between the night's end and the win. The
    // statue is refilled before each frame so that the dead cannot win first.
    RunUntilDecided(level.nightTime - 5, [&] { HealStatue(); });
    EXPECT_FALSE(controller().HasEnded());
    EXPECT_TRUE(level.state == &EndlessUndead::Night);
    RunUntilDecided(10, [&] { HealStatue(); });
    ASSERT_TRUE(controller().HasEnded());
    EXPECT_EQ(controller().WinningTeam(), controller().FriendlyTeam());
    // The enemy still has units here, which proves that the clock won the night and not an emptied
    // field.
    EXPECT_GT(enemy().GetPopulation(), 0);
    // Won 2 s after the night's end: the night clock ran at its own pace all night.
    EXPECT_NEAR(engine->clock().TimeSinceSceneLoad(), level.nightTime + 2, 1.5);
    // The win of day 0 stores day 1, the next night to play.
    EXPECT_EQ(EndlessUndeadData::CurrentDay(prefs()), 1);
    // The sun rises after the win.
    ASSERT_NE(level.sun.sun.Get(), nullptr);
    // The height is read right after the win, before the sunrise has had time to move the sun, so
    // that the later reading has something to exceed.
    const float low = level.sun.sun->transform().localPosition().y;
    RunSeconds(1.5);
    EXPECT_TRUE(level.state == &EndlessUndead::Sunrise);
    EXPECT_GT(level.sun.sun->transform().localPosition().y, low);
}

TEST_F(EndlessUndeadTest, AFieldClearOfTheDeadRunsTheNightClockElevenTimesAsFast) {
    EndlessUndead& level = StartNight();
    // The dead are killed before every frame, so newcomers do not hold the clock back for long. At
    // its ordinary pace the win would come 2 s after nightTime, beyond this limit, so the
    // assertion that the battle has ended already fails if the clock does not speed up.
    RunUntilDecided(level.nightTime, [&] { KillTheDead(); });
    ASSERT_TRUE(controller().HasEnded());
    EXPECT_EQ(controller().WinningTeam(), controller().FriendlyTeam());
    EXPECT_EQ(level.numUnitsSpawned, level.numUnitsToSpawn);
    // Every dead has come by about half the night; the rest of it passes eleven times as fast.
    EXPECT_LT(engine->clock().TimeSinceSceneLoad(), level.nightTime * 0.5 + 2 + level.nightTime * 0.5 / 11 + 5);
}

TEST_F(EndlessUndeadTest, AWonNightStoresSurvivorsGoldAndStatueForTheNextNight) {
    EndlessUndead& level = StartNight();
    Unit* archer = nullptr;
    for (Unit* unit : Units(friendly().units))
        if (unit && unit->type == U::ARCHER) archer = unit;
    ASSERT_NE(archer, nullptr);
    friendly().SetGold(400);
    ASSERT_TRUE(friendly().QueueUnit(U::MINER));
    // Read after queuing, so the miner's price is already gone from it; the check on the stored
    // gold below expects that price to be paid back, because the miner was never finished.
    const int goldAfterQueue = friendly().Gold();
    friendly().buildQueue.front().timeRemaining = 1e6f;  // still queued at sunrise
    archer->health -= 30;
    friendly().statue->health -= 300;
    level.Win();
    const EndlessUndeadController::Units stored = EndlessUndeadData::Units(prefs());
    // The two lists run in parallel: the loss at an index belongs to the unit at the same index.
    // The archer's position found below is therefore used in both.
    ASSERT_EQ(stored.units.size(), stored.healthLoss.size());
    const auto at = std::find(stored.units.begin(), stored.units.end(), U::ARCHER) - stored.units.begin();
    // If no archer was stored, find returns the end and the position equals the size; this stops
    // the test before it reads past the losses.
    ASSERT_LT(static_cast<std::size_t>(at), stored.units.size());
    EXPECT_FLOAT_EQ(stored.healthLoss[static_cast<std::size_t>(at)], 30);
    EXPECT_EQ(EndlessUndeadData::Gold(prefs()), goldAfterQueue + 150 /* a miner's cost */);
    EXPECT_FLOAT_EQ(EndlessUndeadData::StatueHealthLost(prefs()), 300);
    EXPECT_EQ(EndlessUndeadData::CurrentDay(prefs()), 1);

    // The next night is the same level again.
    EndlessUndead& next = StartNight();
    EXPECT_EQ(next.currentDay, 1);
    EXPECT_EQ(friendly().Gold(), EndlessUndeadData::Gold(prefs()));
    EXPECT_FLOAT_EQ(friendly().statue->health, AsUnit(friendly().statue)->MaxHealth() - 300);
    bool foundWoundedArcher = false;
    // Each archer overwrites the flag, so the last one decides; the first night brings a single
    // archer, which makes that the wounded one.
    for (const Unit* unit : Units(friendly().units))
        if (unit && unit->type == U::ARCHER) foundWoundedArcher = unit->MaxHealth() - unit->health == 30;
    EXPECT_TRUE(foundWoundedArcher);
}

TEST_F(EndlessUndeadTest, RodevedAliveAtTheEndOfTheTenthNightEarnsItsAchievement) {
    using A = AchievementsData::AchievementType;
    // Days count from zero, so day 9 is the tenth night. Day 8 goes first, while the achievement
    // is still locked, to show that the ninth night does not earn it.
    for (int day : {8, 9}) {
        SCOPED_TRACE(day);
        EndlessUndeadData::SetCurrentDay(*engine, day);
        EndlessUndeadData::SetUnits(prefs(), {U::ZIVIZUVU_RODEVED}, {0});
        EndlessUndead& level = StartNight();
        level.Win();
        EXPECT_EQ(AchievementsData::Of(*engine).IsUnlocked(A::ENDLESS_UNDEAD_RODEVED_LIVES), day == 9);
        EXPECT_EQ(EndlessUndeadData::CurrentDay(prefs()), day + 1);
    }
}

TEST_F(EndlessUndeadTest, SkippedStoredKindsKeepEveryOtherWoundOnItsOwnUnit) {
    EndlessUndeadData::SetCurrentDay(*engine, 3);
    // Five kinds but four losses. The statue and the riser are not brought onto the field, yet
    // their losses, 500 and 7, must be passed over with them. If the losses were handed out in
    // turn to the units that do appear, the archer would lose 500, the miner 10 and the Rizuvureva
    // 7.
    EndlessUndeadData::SetUnits(prefs(), {U::STATUE, U::ARCHER, U::ZOMBIE_RISER, U::MINER, U::RIZUVUREVA},
                                {500, 10, 7, 20});
    StartNight();
    std::vector<std::pair<U, float>> wounds;
    for (const Unit* unit : Units(friendly().units))
        if (unit && unit->type != U::STATUE) wounds.emplace_back(unit->type, unit->MaxHealth() - unit->health);
    std::sort(wounds.begin(), wounds.end());
    // The Rizuvureva lies past the end of the losses: full health.
    EXPECT_EQ(wounds, (std::vector<std::pair<U, float>>{{U::RIZUVUREVA, 0}, {U::ARCHER, 10}, {U::MINER, 20}}));
}

TEST_F(EndlessUndeadTest, AWinAfterTheNightIsLostChangesNothing) {
    EndlessUndead& level = StartNight();
    controller().Lose();
    // Win must see that the battle is already decided before it stores anything: the winner, the
    // day and the units key are all checked to be untouched.
    level.Win();
    EXPECT_EQ(controller().WinningTeam(), controller().EnemyTeam());
    EXPECT_EQ(EndlessUndeadData::CurrentDay(prefs()), 0);
    EXPECT_FALSE(prefs().HasKey("endlessUndead_units"));
}

TEST_F(EndlessUndeadTest, ABarricadeBoughtForTheNightSurvivesAnEarlySaveAndQuit) {
    const struct {
        // The two times lie on either side of the point up to which a quit gives the barricade
        // back; the exact limit is not tested.
        double secondsIn;
        bool keptForLater;
    } cases[] = {{5, true}, {40, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.secondsIn);
        EndlessUndeadData::SetHasBarricade(prefs(), true);
        StartNight();
        EXPECT_EQ(controller().GetBarricades()->barricades.size(), 1u);
        // Starting the night uses up the stored flag when the barricade is placed. Quitting early
        // has to set it again, or the player would lose the purchase.
        EXPECT_FALSE(EndlessUndeadData::HasBarricade(prefs()));
        RunSeconds(c.secondsIn);
        controller().SaveAndQuitForEndlessUndead();
        EXPECT_EQ(EndlessUndeadData::HasBarricade(prefs()), c.keptForLater);
        EndlessUndeadData::SetHasBarricade(prefs(), false);
    }
}

TEST_F(EndlessUndeadTest, TheDeadAreScaledOnlyAfterTheUnscaledNights) {
    EndlessUndead& level = StartNight();
    level.numberOfNoScalingLevelsAtStart = 0;
    // With n the nights past the unscaled ones, the factors follow (1 + 1.5 n) times 1, 1.1 or 1.2
    // by difficulty: HARD at n = 2 gives 4 * 1.1 = 4.4, INSANE at n = 3 gives 5.5 * 1.2 = 6.6. At
    // n = 0 the factor stays 1 even on INSANE.
    const struct {
        D difficulty;
        int day;
        float factor;
    } cases[] = {{D::NORMAL, 0, 1}, {D::INSANE, 0, 1}, {D::NORMAL, 1, 2.5f}, {D::HARD, 2, 4.4f}, {D::INSANE, 3, 6.6f}};
    for (const auto& c : cases) {
        level._currentDifficulty = c.difficulty;
        EXPECT_NEAR(level.GetScalingFactor(c.day), c.factor, 1e-4) << c.day;
    }
    // Now day 2 is n = 0 and stays unscaled, while day 3 is n = 1 and gets 2.5 * 1.2 = 3.
    level.numberOfNoScalingLevelsAtStart = 2;
    level._currentDifficulty = D::INSANE;
    EXPECT_EQ(level.GetScalingFactor(2), 1);
    EXPECT_NEAR(level.GetScalingFactor(3), 2.5f * 1.2f, 1e-4);
}

TEST_F(EndlessUndeadTest, AnEmptyWaveSchedulesNothingAndTheRainStopsOnACrowdedField) {
    EndlessUndead& level = StartNight();
    const int scheduled = level.numUnitsToSpawn;
    // The night's own wave was scheduled during StartNight, so clearing the ratings here affects
    // just the wave spawned by hand below.
    level.waveUnits.clear();
    level.currentDay = 3;  // the four-kind pool, now without a single rating entry
    level.SpawnWave(10, 0);
    EXPECT_EQ(level.numUnitsToSpawn, scheduled);
    ASSERT_NE(level.rain.Get(), nullptr);
    EXPECT_TRUE(level.rain->IsEmitting());
    // These units go straight onto the field, past the schedule. The level notices the crowd in
    // its frame update, hence the one frame before the rain is checked again.
    for (int i = 0; i < 46; ++i) level.SpawnUnit(enemy(), U::ZOMBIE);
    RunFrames(1);
    EXPECT_FALSE(level.rain->IsEmitting());
}

TEST_F(EndlessUndeadTest, TheRatingSamplesAtTheStartLeaveTheBattlesRandomSourceAlone) {
    // The samples come from a generator of their own: two battles on different
    // seeds log the same ones, and the battle draws what it would without them.
    std::string first;
    for (std::uint64_t seed : {7u, 99u}) {
        engine->random().Seed(seed);
        // The capture has to exist before the night starts, since the samples are logged during
        // the start.
        platform::LogCapture log;
        StartNight();
        const std::string& text = log.Text();
        const auto from = text.find("Day 0: ");
        ASSERT_NE(from, std::string::npos);
        // The samples are the text from the first marker up to the second. Without the second
        // marker the count becomes huge and substr runs to the end of the log.
        const std::string samples = text.substr(from, text.find("Zombies Killed before") - from);
        // The first seed has nothing to be compared with and supplies the reference for the
        // second.
        if (first.empty())
            first = samples;
        else
            EXPECT_EQ(samples, first);
    }
}

}  // namespace
}  // namespace quendar::testing

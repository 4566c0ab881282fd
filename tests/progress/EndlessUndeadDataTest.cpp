// The Endless Undead run values: their defaults, the achievements they unlock,
// the survivors and seen-kinds records (damaged ones included), and the start
// and end of a run.
#include <gtest/gtest.h>

#include <set>

#include "platform/core/Log.h"
#include "progress/AchievementsData.h"
#include "progress/EndlessUndeadController.h"
#include "progress/EndlessUndeadData.h"
#include "progress/EndlessUndeadLeaderboards.h"
#include "services/ServiceRecords.h"
#include "tests/progress/CampaignFixture.h"
#include "tests/services/ReportedEvents.h"

namespace quendar::testing {
namespace {

using A = AchievementsData::AchievementType;
using D = CampaignData::DIFFICULTY;
using U = UnitType;

// Restart replaces the engine on the same preference file. So each test asks for the controller,
// the achievements and the preferences anew after it; a reference kept from before would belong to
// the engine that is gone.
class EndlessUndeadDataTest : public CampaignFixture {
protected:
    EndlessUndeadController& controller() { return EndlessUndeadController::Of(*engine); }
    // Answers for the listed achievements alone, so a test of nights is not disturbed by an
    // unlocked kill achievement. The result is a set, so the order of the list does not matter in
    // a comparison.
    std::set<A> Unlocked(std::initializer_list<A> among) {
        std::set<A> unlocked;
        for (A a : among)
            if (AchievementsData::Of(*engine).IsUnlocked(a)) unlocked.insert(a);
        return unlocked;
    }
};

TEST_F(EndlessUndeadDataTest, ADeviceThatNeverStoredARunReadsTheDefaults) {
    EXPECT_EQ(EndlessUndeadData::CurrentDay(prefs()), 0);
    EXPECT_EQ(EndlessUndeadData::Difficulty(prefs()), D::NORMAL);
    EXPECT_EQ(EndlessUndeadData::BestDaysSurvived(prefs()), 0);
    EXPECT_EQ(EndlessUndeadData::Gold(prefs()), 500);
    // The default loss is 500, not 0: a reader of this value can't take an absent key for an
    // undamaged statue.
    EXPECT_FLOAT_EQ(EndlessUndeadData::StatueHealthLost(prefs()), 500.f);
    EXPECT_FALSE(EndlessUndeadData::HasBarricade(prefs()));
    EXPECT_EQ(EndlessUndeadData::ZombiesKilled(prefs()), 0);
    EXPECT_EQ(EndlessUndeadData::TotalZombiesKilled(prefs()), 0);
    EXPECT_TRUE(EndlessUndeadData::Units(prefs()).units.empty());
    // This check has to come before the read below it. Asking for the seen kinds is what stores
    // the empty list, so after UnitsSeen the key exists.
    EXPECT_FALSE(prefs().HasKey("endlessUndead_unitsSeen"));
    EXPECT_TRUE(EndlessUndeadData::UnitsSeen(prefs()).empty());
    EXPECT_EQ(prefs().GetString("endlessUndead_unitsSeen"), R"({"units":[]})");
}

// Each threshold counts from its own value on: 4 nights still give the first achievement alone, 5
// add the second. A jump straight to 12 unlocks those for 1, 5 and 10 together, although none of
// the days between was ever stored.
TEST_F(EndlessUndeadDataTest, NightsAndKillsUnlockEveryAchievementTheyHaveReached) {
    const std::initializer_list<A> nights = {A::ENDLESS_UNDEAD_1_DAY, A::ENDLESS_UNDEAD_5_DAY, A::ENDLESS_UNDEAD_10_DAY,
                                             A::ENDLESS_UNDEAD_20_DAY};
    const std::initializer_list<A> kills = {A::ENDLESS_UNDEAD_KILL_100, A::ENDLESS_UNDEAD_KILL_1000};
    const struct {
        bool isNight;
        int value;
        std::set<A> unlocked;
    } cases[] = {
        {true, -1, {}},
        {true, 0, {}},
        {true, 1, {A::ENDLESS_UNDEAD_1_DAY}},
        {true, 4, {A::ENDLESS_UNDEAD_1_DAY}},
        {true, 5, {A::ENDLESS_UNDEAD_5_DAY, A::ENDLESS_UNDEAD_1_DAY}},
        {true, 12, {A::ENDLESS_UNDEAD_10_DAY, A::ENDLESS_UNDEAD_5_DAY, A::ENDLESS_UNDEAD_1_DAY}},
        {true, 20, nights},
        {true, 33, nights},
        {false, 99, {}},
        {false, 100, {A::ENDLESS_UNDEAD_KILL_100}},
        {false, 999, {A::ENDLESS_UNDEAD_KILL_100}},
        {false, 1000, kills},
        {false, 1700, kills},
    };
    // Keep the values of each kind rising when adding a row. The expected sets then only grow, so
    // an achievement carried over from an earlier row is also expected in the later one.
    for (const auto& c : cases) {
        SCOPED_TRACE((c.isNight ? "night " : "kills ") + std::to_string(c.value));
        Restart();
        if (c.isNight)
            EndlessUndeadData::SetCurrentDay(*engine, c.value);
        else
            EndlessUndeadData::SetTotalZombiesKilled(*engine, c.value);
        EXPECT_EQ(Unlocked(c.isNight ? nights : kills), c.unlocked);
        // The number itself is stored as given, whatever it unlocks: -1 reads back as -1 and is
        // not lifted to 0.
        EXPECT_EQ(c.isNight ? EndlessUndeadData::CurrentDay(prefs()) : EndlessUndeadData::TotalZombiesKilled(prefs()),
                  c.value);
    }
}

TEST_F(EndlessUndeadDataTest, SurvivorsComeBackInOrderAndHealingKeepsTheirKinds) {
    // The two lists belong together by position: the second kind has lost 12.5 and the third 40. A
    // change that reorders one list has to reorder the other in the same way.
    EndlessUndeadData::SetUnits(prefs(), {U::MINER, U::ZIVIZUVU_RODEVED, U::ARCHER}, {0, 12.5f, 40});
    // The setter takes only the preferences and the new engine reads the file, so the values are
    // flushed before the restart.
    prefs().Save();
    Restart();
    EndlessUndeadController::Units stored = EndlessUndeadData::Units(prefs());
    EXPECT_EQ(stored.units, (std::vector<U>{U::MINER, U::ZIVIZUVU_RODEVED, U::ARCHER}));
    EXPECT_EQ(stored.healthLoss, (std::vector<float>{0, 12.5f, 40}));
    // Healing rewrites the losses and leaves the kinds alone. There is still one loss for each
    // survivor afterwards, with 0 in place of 12.5 and 40.
    EndlessUndeadData::HealAllUnits(prefs());
    stored = EndlessUndeadData::Units(prefs());
    EXPECT_EQ(stored.units, (std::vector<U>{U::MINER, U::ZIVIZUVU_RODEVED, U::ARCHER}));
    EXPECT_EQ(stored.healthLoss, (std::vector<float>{0, 0, 0}));
}

TEST_F(EndlessUndeadDataTest, HealingWithoutSurvivorsStoresAnEmptyRecord) {
    // With nothing stored, healing still writes a record with both lists in it, rather than
    // leaving the key absent. Such a record reads as a run without survivors.
    EndlessUndeadData::HealAllUnits(prefs());
    EXPECT_EQ(prefs().GetString("endlessUndead_units"), R"({"units":[],"healthLoss":[]})");
}

TEST_F(EndlessUndeadDataTest, ASurvivorsRecordThatDoesNotReadMeansNoSurvivors) {
    // One bad entry costs the whole record, not just itself: [6,99] holds a good miner as its 6,
    // yet nobody comes back. Refused are text that is no JSON object, a list of the wrong type, a
    // kind that is a name, a fraction or out of range, and a loss such as 1e300 that no float can
    // hold.
    for (const char* text : {"", "not json", "[1,2]", R"({"units":"MINER"})", R"({"units":[6,"ARCHER"]})",
                             R"({"units":[6,99]})", R"({"units":[6,-1]})", R"({"units":[6.5]})",
                             R"({"units":[6],"healthLoss":[1e300]})", R"({"units":[6],"healthLoss":{"a":1}})"}) {
        SCOPED_TRACE(text);
        prefs().SetString("endlessUndead_units", text);
        EXPECT_TRUE(EndlessUndeadData::Units(prefs()).units.empty());
        EXPECT_TRUE(EndlessUndeadData::Units(prefs()).healthLoss.empty());
    }
}

// The units decide the length. Missing losses are filled with 0 and surplus ones dropped from the
// end, so three units with the one loss 5 read as 5, 0, 0, and one unit with 5, 7, 9 keeps just
// the 5. Losses without units leave nothing.
TEST_F(EndlessUndeadDataTest, SurvivorsAndLossesOfUnequalLengthAreMatchedOneLossEach) {
    const struct {
        const char* stored;
        std::vector<U> units;
        std::vector<float> losses;
    } cases[] = {
        {R"({"units":[6,2,6],"healthLoss":[5]})", {U::MINER, U::ARCHER, U::MINER}, {5, 0, 0}},
        {R"({"units":[6,2]})", {U::MINER, U::ARCHER}, {0, 0}},
        {R"({"units":[6],"healthLoss":[5,7,9]})", {U::MINER}, {5}},
        {R"({"healthLoss":[5,7]})", {}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored);
        prefs().SetString("endlessUndead_units", c.stored);
        // A new capture for each row starts the count of warnings at zero.
        platform::LogCapture log;
        // The record is read once and both lists are checked on that copy. A second call to Units
        // would warn again and break the count of one below.
        const EndlessUndeadController::Units stored = EndlessUndeadData::Units(prefs());
        EXPECT_EQ(stored.units, c.units);
        EXPECT_EQ(stored.healthLoss, c.losses);
        EXPECT_EQ(log.Count(platform::LogLevel::Warning), 1);
        EXPECT_TRUE(log.Contains("health losses"));
    }
    // Storing lists of unequal length stores them matched, and says so.
    platform::LogCapture log;
    EndlessUndeadData::SetUnits(prefs(), {U::MINER, U::ARCHER}, {4});
    EXPECT_EQ(log.Count(platform::LogLevel::Warning), 1);
    EXPECT_EQ(EndlessUndeadData::Units(prefs()).healthLoss, (std::vector<float>{4, 0}));
    EndlessUndeadData::SetUnits(prefs(), {U::MINER}, {4, 8});
    // The count runs on within this capture: one warning from each of the two stores. The read
    // between them added none, because the record it read was already matched.
    EXPECT_EQ(log.Count(platform::LogLevel::Warning), 2);
    EXPECT_EQ(EndlessUndeadData::Units(prefs()).healthLoss, (std::vector<float>{4}));
    EXPECT_EQ(log.Count(platform::LogLevel::Warning), 2) << "what was stored matched reads back without a word";
}

TEST_F(EndlessUndeadDataTest, ADeadKindSeenTwiceIsStoredOnceInTheOrderFirstSeen) {
    controller().SeenUnit(U::ZOMBIE_THROWER);
    controller().SeenUnit(U::ZOMBIE);
    controller().SeenUnit(U::ZOMBIE_THROWER);
    // The order is that of the first sighting, not of the kinds' numbers: 18 stays before 15.
    // Seeing the thrower again neither adds an entry nor moves the first one.
    EXPECT_EQ(EndlessUndeadData::UnitsSeen(prefs()), (std::vector<U>{U::ZOMBIE_THROWER, U::ZOMBIE}));
    // Kinds are stored as their numbers in UnitType. Renumbering that enum would change what
    // records already on a device mean.
    EXPECT_EQ(prefs().GetString("endlessUndead_unitsSeen"), R"({"units":[18,15]})");
}

TEST_F(EndlessUndeadDataTest, AStoredDifficultyThatIsNoneIsPlayedAsNormal) {
    // A number outside the enum is read as a usable difficulty instead of being cast as it is, so
    // code that chooses by difficulty need not expect a fourth case.
    prefs().SetInt("endlessUndead_difficulty", 7);
    EXPECT_EQ(EndlessUndeadData::Difficulty(prefs()), D::NORMAL);
    EndlessUndeadData::SetDifficulty(prefs(), D::INSANE);
    EXPECT_EQ(EndlessUndeadData::Difficulty(prefs()), D::INSANE);
}

// The stored day counts nights won, so the night that was lost is added to it: day 0 gives 0 + 1 =
// 1. The last run's result, the leaderboard score and the reported event have to agree on that
// number.
TEST_F(EndlessUndeadDataTest, ARunLostOnItsFirstNightCountsOneNightEverywhere) {
    const struct {
        D difficulty;
        const char* board;
    } cases[] = {
        {D::NORMAL, "leaderboard_endless_undead_normal"},
        {D::HARD, "leaderboard_endless_undead_hard"},
        {D::INSANE, "leaderboard_endless_undead_insane"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.difficulty));
        Restart();
        controller().StartNewEndlessUndeadCampaign(c.difficulty);
        // Counted after the start, so what the start itself reports stays out. The events read
        // later cover both Finish and the next start, and there must be exactly one: the two calls
        // do not each report the nights.
        const std::size_t eventsBefore = AnalyticsLineCount(*engine);
        controller().Finish();
        // The next run is started at normal whatever the lost one was played at. The score still
        // has to be on the board of the lost run's difficulty, so it must not depend on the
        // difficulty stored afterwards.
        controller().StartNewEndlessUndeadCampaign(D::NORMAL);
        EXPECT_EQ(controller().DaysSurvivedInLastRun(), 1);
        const auto& scores = ServiceRecords::Of(*engine).Lines(ServiceRecords::File::Leaderboards);
        // Stops the test here when no score was written, since back() on an empty list is
        // undefined.
        ASSERT_FALSE(scores.empty());
        EXPECT_EQ(scores.back()["leaderboard"], c.board);
        EXPECT_EQ(scores.back()["score"], 1);
        const std::vector<ReportedEvent> events = ReportedEvents(*engine, eventsBefore);
        ASSERT_EQ(events.size(), 1u);
        EXPECT_EQ(events[0].name, "EndlessUndeadNightsSurvived");
        EXPECT_EQ(events[0].parameters, (nlohmann::json{{"nights", 1}}));
    }
}

// A run counts when it won a night or was finished, and its result is then its day plus one. Left
// at day 2 it gives 3, lost at day 3 it gives 4, and either replaces the best of 2. At day 0 only
// Finish tells a run lost at once, which gives 1, from one that never began, which gives nothing.
TEST_F(EndlessUndeadDataTest, StartingARunCountsANightOnlyForARunThatReachedOne) {
    const struct {
        const char* what;
        int day;
        bool finished;
        int daysSurvived;  // of the run the start replaced; 0: none noted
        int best;
    } cases[] = {
        {"a start over a run that never began", 0, false, 0, 2},
        {"a start over a run lost on its first night", 0, true, 1, 2},
        {"a start over a run left after two nights won", 2, false, 3, 3},
        {"a start over a run lost on its fourth night", 3, true, 4, 4},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Restart();
        // The preference file outlasts the restart, so the best result and the day of the row
        // before are removed here.
        prefs().DeleteAll();
        EndlessUndeadData::SetBestDaysSurvived(prefs(), 2);
        controller().StartNewEndlessUndeadCampaign(D::NORMAL);
        // Set after the first start, because a start clears the current day. The other way round
        // each row would run with day 0.
        EndlessUndeadData::SetCurrentDay(*engine, c.day);
        if (c.finished) controller().Finish();
        controller().StartNewEndlessUndeadCampaign(D::HARD);
        EXPECT_EQ(controller().DaysSurvivedInLastRun(), c.daysSurvived);
        EXPECT_EQ(EndlessUndeadData::BestDaysSurvived(prefs()), c.best);
    }
    // A new game picked right after a lost run leaves that run's result on show.
    Restart();
    prefs().DeleteAll();
    EndlessUndeadData::SetCurrentDay(*engine, 4);
    controller().Finish();
    controller().StartNewEndlessUndeadCampaign(D::NORMAL);
    // This start replaces a run at day 0 that was not finished, as in the table's first row. The 5
    // stays, so a start that has nothing to count leaves the last result alone and does not set it
    // to 0.
    controller().StartNewEndlessUndeadCampaign(D::INSANE);
    EXPECT_EQ(controller().DaysSurvivedInLastRun(), 5);
    EXPECT_EQ(EndlessUndeadData::BestDaysSurvived(prefs()), 5);
}

TEST_F(EndlessUndeadDataTest, TheRunOutlastsARestartOnceARecordSaveHasFlushedIt) {
    controller().StartNewEndlessUndeadCampaign(D::HARD);
    controller().ProgressToNextDay();
    controller().ProgressToNextDay();
    // The values from here on all differ from the defaults, such as 740 gold against 500. A value
    // that was lost would therefore read back as something else and be noticed.
    controller().SeenUnit(U::ZOMBIE_RUNNER);
    EndlessUndeadData::SetBestDaysSurvived(prefs(), 8);
    EndlessUndeadData::SetGold(prefs(), 740);
    EndlessUndeadData::SetStatueHealthLost(prefs(), 85.5f);
    EndlessUndeadData::SetHasBarricade(prefs(), true);
    EndlessUndeadData::SetUnits(prefs(), {U::ARCHER, U::MINER}, {7.5f, 0});
    EndlessUndeadData::SetZombiesKilled(prefs(), 31);
    EndlessUndeadData::SetTotalZombiesKilled(*engine, 131);
    CampaignData::Of(*engine).Save();  // the night's win saves slot 11, which flushes the run's keys

    Restart();  // the next start of the game, on the same preference file
    EXPECT_EQ(EndlessUndeadData::CurrentDay(prefs()), 2);
    EXPECT_EQ(EndlessUndeadData::Difficulty(prefs()), D::HARD);
    EXPECT_EQ(EndlessUndeadData::BestDaysSurvived(prefs()), 8);
    EXPECT_EQ(EndlessUndeadData::Gold(prefs()), 740);
    EXPECT_FLOAT_EQ(EndlessUndeadData::StatueHealthLost(prefs()), 85.5f);
    EXPECT_TRUE(EndlessUndeadData::HasBarricade(prefs()));
    EXPECT_EQ(EndlessUndeadData::Units(prefs()).units, (std::vector<U>{U::ARCHER, U::MINER}));
    EXPECT_EQ(EndlessUndeadData::Units(prefs()).healthLoss, (std::vector<float>{7.5f, 0}));
    EXPECT_EQ(EndlessUndeadData::UnitsSeen(prefs()), (std::vector<U>{U::ZOMBIE_RUNNER}));
    EXPECT_EQ(EndlessUndeadData::ZombiesKilled(prefs()), 31);
    EXPECT_EQ(EndlessUndeadData::TotalZombiesKilled(prefs()), 131);

    // The restarted game goes on with the run: the next night, then its loss.
    controller().ProgressToNextDay();
    // The scores are counted first because Finish and the start after it may add one line between
    // them, not one each.
    const std::size_t before = ServiceRecords::Of(*engine).Lines(ServiceRecords::File::Leaderboards).size();
    controller().Finish();
    controller().StartNewEndlessUndeadCampaign(D::NORMAL);
    const auto& scores = ServiceRecords::Of(*engine).Lines(ServiceRecords::File::Leaderboards);
    ASSERT_EQ(scores.size(), before + 1);
    // The difficulty of the run comes from the preferences here: this engine was never told that
    // the run is hard.
    EXPECT_EQ(scores.back()["leaderboard"], "leaderboard_endless_undead_hard");
    EXPECT_EQ(scores.back()["score"], 4);
    EXPECT_EQ(controller().DaysSurvivedInLastRun(), 4);
    // Four nights are fewer than the stored eight, so the score is sent but the best result stays.
    EXPECT_EQ(EndlessUndeadData::BestDaysSurvived(prefs()), 8);
}

// The two records are judged separately: local 9 and 50 with cloud 12 and 40 give 12 and 50, the
// higher of each. Negative cloud values lose to what is stored like other low numbers.
TEST_F(EndlessUndeadDataTest, TheCloudsValuesOnlyRaiseTheRecordsAndOutlastARestart) {
    const struct {
        int localBest, localKills, cloudBest, cloudKills, best, kills;
    } cases[] = {
        {9, 50, 7, 40, 9, 50},     {9, 50, 12, 40, 12, 50},  {3, 50, 3, 1200, 3, 1200},
        {4, 80, -5, -300, 4, 80},  {0, 0, 0, 0, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.cloudBest) + " " + std::to_string(c.cloudKills));
        Restart();
        prefs().DeleteAll();
        EndlessUndeadData::SetBestDaysSurvived(prefs(), c.localBest);
        EndlessUndeadData::SetTotalZombiesKilled(*engine, c.localKills);
        EndlessUndeadData::RaiseToCloudValues(*engine, c.cloudBest, c.cloudKills);
        // Kills that come from the cloud count for the achievements too: 1200 unlock the one for
        // 1000, though this device counted 50.
        EXPECT_EQ(AchievementsData::Of(*engine).IsUnlocked(A::ENDLESS_UNDEAD_KILL_1000), c.kills >= 1000);
        // The test saves nothing itself, so what is read after the restart was flushed by
        // RaiseToCloudValues. Rows in which nothing rises stay on the same engine, since the plain
        // setters need not have written to the file.
        if (c.best != c.localBest || c.kills != c.localKills) Restart();  // a value raised is on file
        EXPECT_EQ(EndlessUndeadData::BestDaysSurvived(prefs()), c.best);
        EXPECT_EQ(EndlessUndeadData::TotalZombiesKilled(prefs()), c.kills);
    }
}

TEST_F(EndlessUndeadDataTest, TheLeaderboardIdsAreReadOncePerEngine) {
    // The templates are handed out as const. The cast lets the test change the loaded settings in
    // memory, which shows whether a later use reads them again.
    auto* settings = const_cast<platform::json*>(engine->templates().Get(EndlessUndeadLeaderboards::kPath));
    ASSERT_NE(settings, nullptr);
    // This is the first read and has to come before the change below, or the changed id would be
    // the one that is kept.
    EXPECT_EQ(controller().Leaderboards().normal, "leaderboard_endless_undead_normal");
    (*settings)["components"][0]["normal"] = "changed_after_the_first_read";
    controller().Finish();
    const auto& scores = ServiceRecords::Of(*engine).Lines(ServiceRecords::File::Leaderboards);
    ASSERT_FALSE(scores.empty());
    EXPECT_EQ(scores.back()["leaderboard"], "leaderboard_endless_undead_normal");
}

TEST_F(EndlessUndeadDataTest, ANewRunClearsTheRunButKeepsTheBestTotalsStatueAndBarricade) {
    platform::PreferenceStore& p = prefs();
    EndlessUndeadData::SetCurrentDay(*engine, 6);
    // Lower than the seven nights the run has reached, so the start has to raise the best result
    // while it clears the rest.
    EndlessUndeadData::SetBestDaysSurvived(p, 3);
    EndlessUndeadData::SetGold(p, 900);
    EndlessUndeadData::SetStatueHealthLost(p, 120);
    EndlessUndeadData::SetHasBarricade(p, true);
    EndlessUndeadData::SetUnits(p, {U::MINER}, {3});
    controller().SeenUnit(U::ZOMBIE);
    EndlessUndeadData::SetZombiesKilled(p, 40);
    EndlessUndeadData::SetTotalZombiesKilled(*engine, 60);
    for (U kind : EndlessUndeadController::unitsToCheckFor) p.SetInt(EndlessUndeadController::DiscoveredKey(kind), 1);
    // The slot is selected and loaded before it is changed, so that the points and the upgrade
    // level go into slot 11. Both are set above 0 to make their reset visible.
    CampaignData::Of(*engine).SetSaveSlot(CampaignData::ENDLESS_UNDEAD_SAVE_SLOT);
    CampaignData::Of(*engine).Load();
    CampaignData::Of(*engine).upgradePoints = 6;
    CampaignData::Of(*engine).SetUpgradeLevel("endless_barricade", 1);
    CampaignData::Of(*engine).Save();

    controller().StartNewEndlessUndeadCampaign(D::HARD);
    EXPECT_EQ(controller().DaysSurvivedInLastRun(), 7);
    Restart();  // everything was flushed: the next start of the game sees the new run
    // These keys are removed, not set to a start value. The getters then answer with their
    // defaults, such as 500 gold.
    for (const char* gone : {"endlessUndead_units", "endlessUndead_currentDay", "endlessUndead_gold",
                             "endlessUndead_zombiesKilled"})
        EXPECT_FALSE(prefs().HasKey(gone)) << gone;
    EXPECT_TRUE(EndlessUndeadData::UnitsSeen(prefs()).empty());
    EXPECT_EQ(EndlessUndeadData::BestDaysSurvived(prefs()), 7);
    EXPECT_EQ(EndlessUndeadData::TotalZombiesKilled(prefs()), 60);
    EXPECT_FLOAT_EQ(EndlessUndeadData::StatueHealthLost(prefs()), 120.f);
    EXPECT_TRUE(EndlessUndeadData::HasBarricade(prefs()));
    EXPECT_EQ(EndlessUndeadData::Difficulty(prefs()), D::HARD);
    // The fallback of -1 tells a stored 0 from an absent key: the discovered marks have to be
    // written as 0, not deleted.
    for (U kind : EndlessUndeadController::unitsToCheckFor)
        EXPECT_EQ(prefs().GetInt(EndlessUndeadController::DiscoveredKey(kind), -1), 0) << UnitTypeName(kind);
    // The key is built from the kind's name, so renaming a kind would lose the mark stored under
    // the old one.
    EXPECT_EQ(EndlessUndeadController::DiscoveredKey(U::ZOMBIE_TANK_LEADER), "EndlessUndeadDiscovered_ZOMBIE_TANK_LEADER");
    const platform::json slot = Record(CampaignData::ENDLESS_UNDEAD_SAVE_SLOT);
    EXPECT_EQ(slot["level"], 12);
    EXPECT_EQ(slot["upgradePoints"], 0);
    // The restart made a new engine, so the slot is selected again before its upgrades are asked
    // for. The upgrade is back at 0 while HasBarricade above stays true: they are two separate
    // records.
    CampaignData::Of(*engine).SetSaveSlot(CampaignData::ENDLESS_UNDEAD_SAVE_SLOT);
    EXPECT_EQ(CampaignData::Of(*engine).GetUpgradeLevel("endless_barricade"), 0);
}

TEST_F(EndlessUndeadDataTest, TheBestResultOnlyRisesAndTheLastRunIsKeptPerEngine) {
    EndlessUndeadData::SetBestDaysSurvived(prefs(), 9);
    EndlessUndeadData::SetCurrentDay(*engine, 3);
    // Notes the result without ending the run: day 3 gives 4, which does not replace the best of
    // 9, and the next night can still be won.
    controller().SaveDaysSurvivedInLastRun();
    EXPECT_EQ(controller().DaysSurvivedInLastRun(), 4);
    EXPECT_EQ(EndlessUndeadData::BestDaysSurvived(prefs()), 9);
    controller().ProgressToNextDay();
    EXPECT_EQ(EndlessUndeadData::CurrentDay(prefs()), 4);
    prefs().Save();
    Restart();  // a new engine has not seen a run end yet
    // The last run's result is held by the engine and not in the preferences, so it is 0 even
    // though everything else was saved.
    EXPECT_EQ(controller().DaysSurvivedInLastRun(), 0);
}

TEST_F(EndlessUndeadDataTest, SwitchingToTheModeSelectsAndLoadsSlotEleven) {
    // One call does both steps. Selecting the slot without loading it would leave the campaign
    // data in the mode but not loaded.
    controller().SwitchToEndlessUndeadMode();
    EXPECT_TRUE(CampaignData::Of(*engine).IsInEndlessUndeadMode());
    EXPECT_TRUE(CampaignData::Of(*engine).IsLoaded());
}

}  // namespace
}  // namespace quendar::testing

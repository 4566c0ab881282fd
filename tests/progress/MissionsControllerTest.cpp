// The missions mode on its own record: the weekly releases, the stars and
// crowns of a win by difficulty, the item gifts, the record and its merge.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/DeviceClock.h"
#include "platform/core/LocalClock.h"
#include "platform/core/Log.h"
#include "progress/MissionsController.h"
#include "tests/progress/CampaignFixture.h"
#include "tests/services/ReportedEvents.h"

namespace quendar::testing {
namespace {

using D = CampaignData::DIFFICULTY;
using platform::json;

// A text that does not parse fails the test, which then goes on with the epoch instead of reading
// an empty optional. ASSERT can't be used here, as it needs a function that returns nothing.
std::chrono::local_seconds At(const std::string& text) {
    const auto time = platform::LocalClock::Parse(text);
    EXPECT_TRUE(time) << text;
    return time.value_or(std::chrono::local_seconds{});
}

// A list of missions "1" to "count", the first two out at start.
MissionsData Missions(const std::string& start, int count) {
    json levels = json::array();
    // The name has to be a number in text form, because a mission whose name is not one is left
    // out of the list.
    for (int n = 1; n <= count; ++n) levels.push_back({{"levelName", std::to_string(n)}, {"index", n}});
    return MissionsData::FromSettings(
        {{"startDate", start}, {"endDateDesignedTo", "2030-01-01T00:00:00"}, {"levels", levels}}, "test");
}

class MissionsControllerTest : public CampaignFixture {
protected:
    MissionsController& missions() { return MissionsController::Of(*engine); }
    void Now(const std::string& text) { platform::DeviceClock::Of(*engine).Pin(At(text)); }
    // Plays and wins mission level at difficulty; its stars.
    int Win(int level, D difficulty) {
        // LevelCompleted takes no arguments: it settles the level and difficulty given to
        // StartLevel, so the start always comes first.
        missions().StartLevel(level, difficulty);
        return missions().LevelCompleted().NumStarsToGive;
    }
    std::string RecordText() { return prefs().GetString(SagaSaveData::kKey); }
    // Stores the record's text as an earlier run left it.
    void StoreRecord(const std::string& text) {
        // Callers follow this with Restart, so that the controller of a new engine reads the text.
        prefs().SetString(SagaSaveData::kKey, text);
        prefs().Save();
    }
};

// A pair is out only after its release second: at 15:00:00 on 8 March there are 2 missions, one
// second later 4. The badge lets a pair go once it is 14 days old. On 15 March at 15:00:00 the
// first pair has just left it and the third is not out yet, so 4 are released and 2 counted. The
// list of 10 is the upper limit.
TEST_F(MissionsControllerTest, TwoMissionsComeOutEachWeekAndTheBadgeCountsTheLastTwoWeeksNotWon) {
    missions().SetMissionsData(Missions("2026-03-01T15:00:00", 10));
    struct Case {
        const char* now;
        int released;    // GetNumLevels
        int recentOpen;  // GetNumLevelsHaveNotPlayedButCan
    } cases[] = {
        {"2026-02-20T12:00:00", 0, 0},  {"2026-03-01T14:59:59", 0, 0},  {"2026-03-01T15:00:01", 2, 2},
        {"2026-03-08T15:00:00", 2, 2},  {"2026-03-08T15:00:01", 4, 4},  {"2026-03-15T15:00:00", 4, 2},
        {"2026-03-20T12:00:00", 6, 4},  {"2026-03-29T16:00:00", 10, 4}, {"2026-04-20T00:00:00", 10, 0},
    };
    for (const Case& c : cases) {
        Now(c.now);
        EXPECT_EQ(missions().GetNumLevels(), c.released) << c.now;
        EXPECT_EQ(missions().GetNumLevelsHaveNotPlayedButCan(), c.recentOpen) << c.now;
    }
    Now("2026-03-20T12:00:00");
    // Mission 6 came out on 15 March with the third pair. It is one of the four on the badge, so
    // winning it leaves 3; a win of mission 1 would change nothing.
    Win(6, D::NORMAL);  // a won mission leaves the badge
    EXPECT_EQ(missions().GetNumLevelsHaveNotPlayedButCan(), 3);
}

TEST_F(MissionsControllerTest, TheShippedMissionsComeOutOnFridaysAtThreeInTheAfternoon) {
    const MissionsData& data = missions().GetMissionsData();
    ASSERT_GE(data.levels.size(), 2u);
    for (std::size_t k = 0; k < data.levels.size(); ++k) {
        // The position counts from 0 and two missions share a week, so positions 0 and 1 come out
        // at the start and position 2 seven days later.
        const auto release = data.ReleaseOf(k);
        // A weekday is made from whole days, so the time of day is cut off first.
        EXPECT_EQ(std::chrono::weekday{std::chrono::floor<std::chrono::days>(release)}, std::chrono::Friday) << k;
        // The first ten characters are the date, so what is left from position 10 on is the time.
        EXPECT_EQ(platform::LocalClock::Text(release).substr(10), "T15:00:00") << k;
    }
    EXPECT_EQ(platform::LocalClock::Text(data.ReleaseOf(2)),
              platform::LocalClock::Text(data.GetStartDate() + std::chrono::days{7}));
}

// The stars of a mission add up to 1 at normal, 3 at hard and 6 at insane, and a win pays the
// difference to the best before it. Insane after normal gives 6 - 1 = 5; the same or a lower
// difficulty gives 0 and leaves the best as it was.
TEST_F(MissionsControllerTest, AWinAboveTheBestBeforeGivesStarsAndACrown) {
    struct Case {
        std::vector<D> wins;
        std::vector<int> stars;
        D highest;
    } cases[] = {
        {{D::NORMAL}, {1}, D::NORMAL},
        {{D::HARD}, {3}, D::HARD},
        {{D::INSANE}, {6}, D::INSANE},
        {{D::NORMAL, D::HARD}, {1, 2}, D::HARD},
        {{D::HARD, D::NORMAL, D::INSANE}, {3, 0, 3}, D::INSANE},
        {{D::NORMAL, D::INSANE, D::INSANE}, {1, 5, 0}, D::INSANE},
        {{D::NORMAL, D::NORMAL}, {1, 0}, D::NORMAL},
    };
    for (const Case& c : cases) {
        missions().ResetCrowns();
        for (std::size_t i = 0; i < c.wins.size(); ++i) {
            // Clears the crown noted by the win before. Without this a win that gives no stars
            // would still show mission 5 instead of -1.
            missions().SetHasShownUnlockCrownAnimation();
            EXPECT_EQ(Win(5, c.wins[i]), c.stars[i]) << i;
            EXPECT_EQ(missions().LevelLastCompletedWithAnUnlockedCrown(), c.stars[i] > 0 ? 5 : -1) << i;
        }
        const auto completion = missions().GetMissionCompletion(5);
        EXPECT_TRUE(completion.HasBeenCompleted);
        EXPECT_EQ(completion.HighestDifficultyCompletedAt, c.highest);
    }
    EXPECT_FALSE(missions().GetMissionCompletion(4).HasBeenCompleted);
}

TEST_F(MissionsControllerTest, AWinIsSavedAndReportedAtOnce) {
    const std::size_t from = AnalyticsLineCount(*engine);
    Win(3, D::HARD);
    // The text was written by the win itself, as the test calls no save. The difficulty is stored
    // as its number, 1 for hard, and the empty lists are written too.
    EXPECT_EQ(RecordText(),
              R"({"sagaLevelsCompleted":[{"levelNumber":3,"highestDifficulty":1}],"sagaLevelsGiftsGiven":[],)"
              R"("sagaLevelsUnlocked":[]})");
    std::vector<std::string> names;
    for (const ReportedEvent& event : ReportedEvents(*engine, from)) names.push_back(event.name);
    // The start and the finish are each reported twice, once in general and once with the
    // mission's number in the name.
    EXPECT_EQ(names, (std::vector<std::string>{"GameStartMission", "GameStartMission_3", "MissionLevelFinish",
                                               "MissionLevelFinish_3"}));
    Restart();
    EXPECT_EQ(missions().GetMissionCompletion(3).HighestDifficultyCompletedAt, D::HARD);
    EXPECT_EQ(missions().LevelLastCompletedWithAnUnlockedCrown(), -1);  // the crown to show is this run's
}

// The stars are reckoned from the later entry, which says normal: hard then pays 3 - 1 = 2,
// although the first entry already says insane. Raising never lowers, so the first stays at 2
// while the second goes from 0 to 1.
TEST_F(MissionsControllerTest, TwoEntriesOfOneMissionAreBothRaisedAndTheLaterOneCountsForTheStars) {
    StoreRecord(R"({"sagaLevelsCompleted":[{"levelNumber":5,"highestDifficulty":2},)"
                                          R"({"levelNumber":5,"highestDifficulty":0}]})");
    Restart();
    EXPECT_EQ(Win(5, D::HARD), 2);
    const json record = json::parse(RecordText());
    EXPECT_EQ(record["sagaLevelsCompleted"][0]["highestDifficulty"], 2);
    EXPECT_EQ(record["sagaLevelsCompleted"][1]["highestDifficulty"], 1);
}

TEST_F(MissionsControllerTest, AGiftIsRecordedOncePerMissionAndDifficulty) {
    missions().StartLevel(4, D::HARD);
    EXPECT_FALSE(missions().GetMissionGiftGiven());
    missions().SetMissionGiftGiven();
    // The second call must not add another entry; the record compared further down holds one for
    // each difficulty.
    missions().SetMissionGiftGiven();
    EXPECT_TRUE(missions().GetMissionGiftGiven());
    missions().StartLevel(4, D::INSANE);
    EXPECT_FALSE(missions().GetMissionGiftGiven());
    missions().SetMissionGiftGiven();
    Restart();
    // Gifts are asked about for the mission that was started, so a new engine needs a start before
    // the question means anything.
    missions().StartLevel(4, D::HARD);
    EXPECT_TRUE(missions().GetMissionGiftGiven());
    // Gifts store the difficulty by name, while completed missions store it as a number.
    EXPECT_EQ(json::parse(RecordText())["sagaLevelsGiftsGiven"],
              json::parse(R"([{"levelNumber":4,"difficulty":"HARD"},{"levelNumber":4,"difficulty":"INSANE"}])"));
    // Takes the gifts away together with the crowns. Mission 4 at hard is still the one started,
    // so the same question now gets the other answer.
    missions().ResetCrowns();
    EXPECT_FALSE(missions().GetMissionGiftGiven());
}

TEST_F(MissionsControllerTest, AnUnreadableRecordIsKeptAsideAndItsGoodEntriesCarryOn) {
    // The second entry has no number and the third a difficulty that does not exist. The gift's
    // name is matched by case, so "Hard" is not HARD. The first entry is the one that carries on.
    StoreRecord(R"({"sagaLevelsCompleted":[{"levelNumber":2,"highestDifficulty":1},)"
                                          R"({"levelNumber":"x"},{"levelNumber":3,"highestDifficulty":9}],)"
                                          R"("sagaLevelsGiftsGiven":[{"levelNumber":2,"difficulty":"Hard"}]})");
    platform::LogCapture log;
    Restart();
    EXPECT_TRUE(missions().GetMissionCompletion(2).HasBeenCompleted);
    EXPECT_FALSE(missions().GetMissionCompletion(3).HasBeenCompleted);
    EXPECT_TRUE(missions().Record().sagaLevelsGiftsGiven.empty());
    EXPECT_TRUE(prefs().HasKey("sagaSaveData.corrupt"));
    // One error for the record as a whole, though three of its entries were dropped.
    EXPECT_EQ(log.Count(platform::LogLevel::Error), 1) << log.Text();

    StoreRecord("not json");
    Restart();
    // Text that is no JSON has no entries to carry on. Mission 2 is not brought back from the copy
    // set aside earlier.
    EXPECT_FALSE(missions().GetMissionCompletion(2).HasBeenCompleted);
}

TEST_F(MissionsControllerTest, AMissionWithoutANumberAndBadDatesAreRefused) {
    platform::LogCapture log;
    const MissionsData named = MissionsData::FromSettings(
        {{"startDate", "2026-03-01T15:00:00"},
         {"endDateDesignedTo", "2026-06-01"},
         {"levels", {{{"levelName", "7"}}, {{"levelName", "Seven"}}, {{"levelName", "8x"}}, {{"levelName", ""}}}}},
        "test");
    // A mission with a bad name is dropped by itself and the others stay. Digits followed by a
    // letter do not count as a number, nor does an empty name. The end date may be given without a
    // time.
    ASSERT_EQ(named.levels.size(), 1u);
    EXPECT_EQ(named.levels[0].levelName, "7");
    EXPECT_TRUE(log.Contains("\"Seven\" has no number"));
    // Dates in a machine's own culture are not read, whatever that machine is.
    for (const char* date : {"3/1/2026 3:00:00 PM", "01.03.2026 15:00", "2026-02-30T15:00:00", ""}) {
        const MissionsData bad = MissionsData::FromSettings(
            {{"startDate", date}, {"endDateDesignedTo", "2026-06-01"}, {"levels", {{{"levelName", "1"}}}}}, "test");
        EXPECT_TRUE(bad.levels.empty()) << date;
    }
}

TEST_F(MissionsControllerTest, ACloudCopyMergesInTheBestOfBoth) {
    StoreRecord(R"({"sagaLevelsCompleted":[{"levelNumber":2,"highestDifficulty":0}],)"
                                          R"("sagaLevelsGiftsGiven":[{"levelNumber":2,"difficulty":"NORMAL"}],)"
                                          R"("sagaLevelsUnlocked":[{"levelNumber":2}]})");
    Restart();
    EXPECT_TRUE(missions().MergeInFromCloud(
        R"({"sagaLevelsCompleted":[{"levelNumber":2,"highestDifficulty":2},{"levelNumber":6,"highestDifficulty":1},)"
        R"({"levelNumber":6,"highestDifficulty":0}],"sagaLevelsGiftsGiven":[{"levelNumber":2,"difficulty":"HARD"},)"
        R"({"levelNumber":2,"difficulty":"NORMAL"}]})"));
    // Mission 2 rises from 0 to 2 in its place. Mission 6 is new here, so both of its cloud
    // entries are added in their order. The gift at hard goes after the one at normal, which is
    // not added twice, and the unlocked list the cloud lacks stays as it was.
    EXPECT_EQ(RecordText(),
              R"({"sagaLevelsCompleted":[{"levelNumber":2,"highestDifficulty":2},{"levelNumber":6,"highestDifficulty":1},)"
              R"({"levelNumber":6,"highestDifficulty":0}],"sagaLevelsGiftsGiven":[{"levelNumber":2,"difficulty":"NORMAL"},)"
              R"({"levelNumber":2,"difficulty":"HARD"}],"sagaLevelsUnlocked":[{"levelNumber":2}]})");
    platform::LogCapture log;
    EXPECT_FALSE(missions().MergeInFromCloud("[1, 2"));
    // A copy that does not parse is refused as a whole and the merge made before it still stands.
    EXPECT_EQ(missions().GetMissionCompletion(2).HighestDifficultyCompletedAt, D::INSANE);
}

TEST_F(MissionsControllerTest, AskingWhetherTheMissionsAreLockedWritesNothing) {
    // Asking must not create either key, or a mere look at the missions would leave a device with
    // a record of a mode it never played.
    EXPECT_FALSE(MissionsController::IsLocked(*engine));
    EXPECT_FALSE(prefs().HasKey(MissionsController::kUnlockedKey));
    EXPECT_FALSE(prefs().HasKey(SagaSaveData::kKey));
}

TEST_F(MissionsControllerTest, TheNextReleaseIsFridayAtThreeByTheEnginesClock) {
    // Asked on a Friday at 10:00 the answer is the Friday a week later, 1 January, not the same
    // afternoon. The day before, one minute to midnight, gives the very next day.
    Now("2026-12-25T10:00:00");  // a Friday
    EXPECT_EQ(platform::LocalClock::Text(missions().GetTimeWhenMissionsAreReleased()), "2027-01-01T15:00:00");
    Now("2026-12-24T23:59:00");
    EXPECT_EQ(platform::LocalClock::Text(missions().GetTimeWhenMissionsAreReleased()), "2026-12-25T15:00:00");
}

}  // namespace
}  // namespace quendar::testing

// The save slot's record: its text member by member, and what the reader
// makes of records written in another order, cut short or damaged.
#include <gtest/gtest.h>

#include "platform/core/Log.h"
#include "progress/CampaignRecord.h"

namespace quendar::testing {
namespace {

using json = nlohmann::ordered_json;
using D = CampaignProgress::DIFFICULTY;

// Fixes the JSON text that CampaignRecord::Write gives for one filled progress, then feeds
// CampaignRecord::Read variations of that record and compares what comes out. The Read helper
// starts from a default-constructed progress, while the test on missing members calls
// CampaignRecord::Read directly, because it needs a progress that already holds values. Parse, the
// step that turns text into a record, is tested on its own at the end.
CampaignProgress Sample() {
    CampaignProgress p;
    p.level = 7;
    p.difficulty = D::INSANE;
    p.upgradePoints = 3;
    // 812.25 and 1000.5 have exact binary forms, so the floats print as the same short decimals in
    // the expected text.
    p.time = 812.25f;
    p.hasShownAttackTip = true;
    p.isCampaignFinished = false;
    p.campaignMapLevelSelected = 6;
    p.isTrackingTotalPlayTime = true;
    p.notificationText = "Come back!";
    p.totalTime = 1000.5f;
    p.upgrades = {{"miner_bag", 2}, {"rizuvureva_sword", 4}};
    p.bonusLevelsComplete = {{13, true}, {14, false}};
    return p;
}

// A member added to CampaignProgress needs a line here too, or a difference in it goes unnoticed.
void ExpectSame(const CampaignProgress& a, const CampaignProgress& b) {
    EXPECT_EQ(a.level, b.level);
    EXPECT_EQ(a.difficulty, b.difficulty);
    EXPECT_EQ(a.upgradePoints, b.upgradePoints);
    EXPECT_FLOAT_EQ(a.time, b.time);
    EXPECT_EQ(a.hasShownAttackTip, b.hasShownAttackTip);
    EXPECT_EQ(a.hasShownDefendTip, b.hasShownDefendTip);
    EXPECT_EQ(a.isCampaignFinished, b.isCampaignFinished);
    EXPECT_EQ(a.campaignMapLevelSelected, b.campaignMapLevelSelected);
    EXPECT_EQ(a.isTrackingTotalPlayTime, b.isTrackingTotalPlayTime);
    EXPECT_EQ(a.notificationText, b.notificationText);
    EXPECT_FLOAT_EQ(a.totalTime, b.totalTime);
    EXPECT_EQ(a.upgrades, b.upgrades);
    EXPECT_EQ(a.bonusLevelsComplete, b.bonusLevelsComplete);
}

CampaignProgress Read(const json& record) {
    CampaignProgress progress;
    CampaignRecord::Read(record, progress, "campaign0");
    return progress;
}

TEST(CampaignRecordTest, TheRecordHoldsItsMembersInTheirOrder) {
    // The whole text is compared, so names, order and number format are all fixed. INSANE goes out
    // as 2, campaignMapLevelSelected under the key finishedCampaignLevelSelected, and the int key
    // 13 as the text "13".
    EXPECT_EQ(CampaignRecord::Write(Sample()),
              R"({"level":7,"difficulty":2,"upgradePoints":3,"time":812.25,"hasShownAttackTip":true,)"
              R"("hasShownDefendTip":false,"isCampaignFinished":false,"finishedCampaignLevelSelected":6,)"
              R"("isTrackingTotalPlayTime":true,"notificationText":"Come back!","totalTime":1000.5,)"
              R"("upgrades":{"miner_bag":2,"rizuvureva_sword":4},"bonusLevelsComplete":{"13":true,"14":false}})");
}

TEST(CampaignRecordTest, MembersInAnotherOrderOrBesideOthersReadTheSame) {
    json reordered = json::parse(CampaignRecord::Write(Sample()));
    json shuffled = json::object();
    // ordered_json keeps insertion order, so walking backwards puts bonusLevelsComplete first and
    // level last.
    for (auto it = reordered.rbegin(); it != reordered.rend(); ++it) shuffled[it.key()] = it.value();
    shuffled["cloudStamp"] = "2026-01-01";
    shuffled["gems"] = 40;
    ExpectSame(Read(shuffled), Sample());
}

TEST(CampaignRecordTest, AMissingMemberKeepsTheValueHeldAndBonusLevelsStartEmpty) {
    CampaignProgress held = Sample();
    CampaignRecord::Read(json{{"level", 9}}, held, "campaign0");
    EXPECT_EQ(held.level, 9);
    EXPECT_EQ(held.upgrades, Sample().upgrades);
    EXPECT_FLOAT_EQ(held.totalTime, Sample().totalTime);
    // Unlike upgrades, the two bonus levels held before the read are dropped when the record has
    // none.
    EXPECT_TRUE(held.bonusLevelsComplete.empty());
}

TEST(CampaignRecordTest, NumbersAreTruncatedTowardZeroAndHeldAtTheEndsOfAnInt) {
    // Rounding down would turn -2.7 into -3, so -2 shows truncation. 1e30 does not fit an int and
    // a plain cast of it is undefined, hence the limits.
    const struct {
        json value;
        int level;
    } cases[] = {{5.9, 5}, {-2.7, -2}, {1e30, std::numeric_limits<int>::max()}, {-1e30, std::numeric_limits<int>::lowest()}};
    for (const auto& c : cases) {
        const CampaignProgress p = Read(json{{"level", c.value}, {"upgrades", {{"miner_bag", c.value}}}});
        EXPECT_EQ(p.level, c.level) << c.value;
        EXPECT_EQ(p.upgrades.at("miner_bag"), c.level) << c.value;
    }
    // 1e300 is finite as a double but beyond a float, and must end at the largest float, not at
    // infinity.
    EXPECT_FLOAT_EQ(Read(json{{"time", 1e300}}).time, std::numeric_limits<float>::max());
}

TEST(CampaignRecordTest, MembersOfTheWrongKindReadAsNothingInOneLogLine) {
    platform::LogCapture log;
    const CampaignProgress p = Read(json{{"level", "five"},
                                         {"hasShownAttackTip", 1},
                                         {"notificationText", 3},
                                         {"time", nullptr},
                                         {"upgrades", {{"miner_bag", "two"}, {"giant_health", 2}}},
                                         {"bonusLevelsComplete", {{"13", "yes"}, {"fourteen", true}, {"15", true}}}});
    EXPECT_EQ(p.level, 0);
    EXPECT_FALSE(p.hasShownAttackTip);
    EXPECT_EQ(p.notificationText, "");
    EXPECT_FLOAT_EQ(p.time, 0);
    // A bad upgrade count keeps its key with 0, and its good neighbour is still read.
    EXPECT_EQ(p.upgrades, (std::map<std::string, int>{{"giant_health", 2}, {"miner_bag", 0}}));
    // "yes" leaves level 13 as false, while "fourteen" is no int key and its entry is dropped.
    EXPECT_EQ(p.bonusLevelsComplete, (std::map<int, bool>{{13, false}, {15, true}}));
    EXPECT_EQ(log.Count(platform::LogLevel::Warning), 1);
    for (const char* named : {"campaign0", "\"level\"", "\"upgrades.miner_bag\"", "\"bonusLevelsComplete.fourteen\""})
        EXPECT_TRUE(log.Contains(named)) << named;
    // Finding the same newline from both ends means the log has at most one.
    EXPECT_EQ(log.Text().find('\n'), log.Text().rfind('\n')) << log.Text();
}

TEST(CampaignRecordTest, OnlyAJsonObjectIsARecord) {
    for (const char* text : {"", "{\"level\": ", "[1, 2]", "7", "\"campaign\"", "{\"level\": 1} trailing"})
        EXPECT_FALSE(CampaignRecord::Parse(text)) << text;
    // No member is required, so an empty object is a record.
    EXPECT_TRUE(CampaignRecord::Parse("{}"));
}

}  // namespace
}  // namespace quendar::testing

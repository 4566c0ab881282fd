#include <gtest/gtest.h>

#include <limits>

#include "platform/core/Log.h"
#include "services/GamesService.h"
#include "services/GamesServiceStandIn.h"
#include "tests/services/ServicesFixture.h"

namespace quendar::testing {
namespace {

class GamesServiceTest : public ServicesFixture {
protected:
    GamesService& service() { return GamesService::Of(*engine); }
};

TEST_F(GamesServiceTest, ScoresAreTakenWholeAsSixtyFourBitNumbers) {
    // The large values would be spoilt on a narrower path: 2^40 does not fit 32 bits, and the
    // 64-bit maximum has no exact double.
    const std::int64_t scores[] = {0, 754, -1, std::int64_t{1} << 40, std::numeric_limits<std::int64_t>::max(),
                                   std::numeric_limits<std::int64_t>::min()};
    std::vector<bool> answers;
    for (const std::int64_t score : scores)
        service().ReportScore(score, "campaign_time_normal", [&](bool taken) { answers.push_back(taken); });
    // The callback may be left out; the score is still written, hence the one extra line below.
    service().ReportScore(12, "undead_nights_hard");  // no one to tell

    const auto& lines = Lines(File::Leaderboards);
    ASSERT_EQ(lines.size(), std::size(scores) + 1);
    for (std::size_t i = 0; i < std::size(scores); ++i) {
        EXPECT_EQ(lines[i]["leaderboard"], "campaign_time_normal");
        EXPECT_EQ(lines[i]["score"].get<std::int64_t>(), scores[i]);
    }
    EXPECT_EQ(lines.back(), (json{{"leaderboard", "undead_nights_hard"}, {"score", 12}}));
    EXPECT_EQ(answers, std::vector<bool>(std::size(scores), true));
}

TEST_F(GamesServiceTest, AchievementsAreReportedByTheirIds) {
    bool taken = false;
    service().ReportAchievement("achievement_sword_jump", [&](bool ok) { taken = ok; });
    EXPECT_TRUE(taken);
    EXPECT_EQ(Lines(File::Achievements), (std::vector<json>{{{"achievement", "achievement_sword_jump"}}}));
}

TEST_F(GamesServiceTest, AReportWithoutAnIdIsRefusedAndLogged) {
    std::vector<bool> answers;
    platform::LogCapture log;
    // An empty id still gets its answer, false, so a caller waiting for one is not left hanging.
    service().ReportScore(5, "", [&](bool ok) { answers.push_back(ok); });
    service().ReportAchievement("", [&](bool ok) { answers.push_back(ok); });
    EXPECT_EQ(answers, (std::vector<bool>{false, false}));
    EXPECT_EQ(log.Count(platform::LogLevel::Error), 2);
    EXPECT_TRUE(Lines(File::Leaderboards).empty());
    EXPECT_TRUE(Lines(File::Achievements).empty());
}

TEST_F(GamesServiceTest, AReadGivesTheBoardsFirstRowsRankedAndOnlyToASignedInPlayer) {
    GamesServiceStandIn& standIn = GamesServiceStandIn::Of(*engine);
    standIn.boards["nights"] = {{"a", 30, 0}, {"b", 20, 0}, {"c", 10, 0}};
    GamesService::ScoreQuery query;
    query.leaderboardId = "nights";
    query.rows = 2;
    // Starts as an empty list, not as no list, so that the signed-out check below fails if the
    // callback is never called.
    std::optional<std::vector<GamesService::Score>> read{std::vector<GamesService::Score>{}};
    // query is captured by reference, so each load uses the board set just before it.
    const auto load = [&] { service().LoadScores(query, [&](auto scores) { read = std::move(scores); }); };

    load();
    EXPECT_FALSE(read) << "signed out";
    standIn.signedIn = true;
    load();
    ASSERT_TRUE(read);
    ASSERT_EQ(read->size(), 2u);
    EXPECT_EQ((*read)[0].userId, "a");
    // The row for b was stored with 20 and 0, so its rank of 2 comes from the read. The third row,
    // c, is cut by rows = 2.
    EXPECT_EQ((*read)[1].rank, 2);
    EXPECT_EQ((*read)[1].value, 20);
    query.leaderboardId = "unknown";
    load();
    EXPECT_TRUE(read && read->empty()) << "a board nobody scored on is empty";
    standIn.failReads = true;
    platform::LogCapture log;
    // Back to the board that was read before, so that only failReads can be the reason for getting
    // no list.
    query.leaderboardId = "nights";
    load();
    EXPECT_FALSE(read);
    EXPECT_EQ(log.Count(platform::LogLevel::Warning), 1);
}

TEST_F(GamesServiceTest, ProfilesComeBackInTheOrderAskedAndUnknownIdsAreLeftOut) {
    GamesServiceStandIn& standIn = GamesServiceStandIn::Of(*engine);
    for (const char* id : {"a", "b"})
        standIn.profiles[id] = std::make_shared<GamesService::Profile>(GamesService::Profile{id, id, std::nullopt});
    std::vector<std::string> ids;
    service().LoadUsers({"b", "x", "a"}, [&](auto profiles) {
        for (const auto& p : *profiles) ids.push_back(p->id);
    });
    // The order is that of the request, not of the stored profiles, and x leaves no gap or null
    // entry.
    EXPECT_EQ(ids, (std::vector<std::string>{"b", "a"}));
    service().ShowLeaderboardUI("nights", GamesService::TimeSpan::Daily);
    EXPECT_EQ(Lines(File::Leaderboards).back(), (json{{"show", "nights"}, {"timeSpan", "daily"}}));
}

}  // namespace
}  // namespace quendar::testing

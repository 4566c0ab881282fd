#include <gtest/gtest.h>

#include <limits>

#include "platform/core/Log.h"
#include "services/GamesService.h"
#include "tests/services/ServicesFixture.h"

namespace quendar::testing {
namespace {

class GamesServiceTest : public ServicesFixture {
protected:
    GamesService& service() { return GamesService::Of(*engine); }
};

TEST_F(GamesServiceTest, ScoresAreTakenWholeAsSixtyFourBitNumbers) {
    const std::int64_t scores[] = {0, 754, -1, std::int64_t{1} << 40, std::numeric_limits<std::int64_t>::max(),
                                   std::numeric_limits<std::int64_t>::min()};
    std::vector<bool> answers;
    for (const std::int64_t score : scores)
        service().ReportScore(score, "campaign_time_normal", [&](bool taken) { answers.push_back(taken); });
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
    service().ReportScore(5, "", [&](bool ok) { answers.push_back(ok); });
    service().ReportAchievement("", [&](bool ok) { answers.push_back(ok); });
    EXPECT_EQ(answers, (std::vector<bool>{false, false}));
    EXPECT_EQ(log.Count(platform::LogLevel::Error), 2);
    EXPECT_TRUE(Lines(File::Leaderboards).empty());
    EXPECT_TRUE(Lines(File::Achievements).empty());
}

}  // namespace
}  // namespace quendar::testing

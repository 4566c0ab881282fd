// The casters' test level plays in the runner: both sides' mages summon
// minions, their healers mend the fighters at the front, and the giants walk
// into the fight with the rest.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "tests/app/RunnerHarness.h"
#include "tests/battle/BattleFixture.h"

namespace quendar::testing {
namespace {

class CastersLevelTest : public BattleFixture {};

int CountOf(const nlohmann::ordered_json& team, const std::string& type) {
    int count = 0;
    for (const auto& unit : team["units"]) count += unit["type"] == type;
    return count;
}

TEST_F(CastersLevelTest, BothSidesMagesSummonAndTheirGiantsJoinTheFight) {
    const std::string script = "{\"at\": 0, \"do\": \"start\"}\n"
                               "{\"at\": 0.1, \"do\": \"stance\", \"team\": \"friendly\", \"stance\": \"ATTACK\"}\n"
                               "{\"at\": 0.1, \"do\": \"stance\", \"team\": \"enemy\", \"stance\": \"ATTACK\"}\n";
    const auto lines = RunnerHarness::Run(*engine, RunnerHarness::Options("Tests/Casters", 20, 1), script);
    ASSERT_FALSE(lines.empty());
    for (const char* side : {"friendly", "enemy"}) {
        EXPECT_EQ(CountOf(lines.front()[side], "MINION"), 0) << side;
        EXPECT_GT(CountOf(lines.back()[side], "MINION"), 0) << side << ": its mages summoned";
        EXPECT_EQ(CountOf(lines.back()[side], "GIANT"), 1) << side;
        for (const auto& unit : lines.back()[side]["units"])
            if (unit["type"] == "GIANT") {
                EXPECT_LT(std::abs(unit["x"].get<float>()), 12) << side << ": it marched";
            }
    }
}

}  // namespace
}  // namespace quendar::testing

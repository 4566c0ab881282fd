// The dead's test level plays in the runner: timed groups of every dead kind
// come against a garrisoned side, and the battle plays to its end (the dead
// overrun the side's statue) with any seed.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "tests/app/RunnerHarness.h"
#include "tests/battle/BattleFixture.h"

namespace quendar::testing {
namespace {

class DeadLevelTest : public BattleFixture, public ::testing::WithParamInterface<int> {};

constexpr double kLength = 120;

TEST_P(DeadLevelTest, EveryDeadKindComesAgainstTheGarrisonAndTheBattlePlaysToItsEnd) {
    const std::string script = "{\"at\": 0, \"do\": \"start\"}\n"
                               "{\"at\": 0.1, \"do\": \"stance\", \"team\": \"friendly\", \"stance\": \"GARRISON\"}\n";
    ProgramOptions options = RunnerHarness::Options("Tests/Dead", kLength, 10);
    options.seed = static_cast<std::uint64_t>(GetParam());
    const auto lines = RunnerHarness::Run(*engine, options, script);
    ASSERT_FALSE(lines.empty());

    std::set<std::string> seen;
    for (const auto& line : lines)
        for (const auto& unit : line["enemy"]["units"]) seen.insert(unit["type"].get<std::string>());
    for (const char* kind : {"ZOMBIE", "ZOMBIE_RISER", "ZOMBIE_TANK", "ZOMBIE_THROWER", "ZOMBIE_RUNNER",
                             "ZOMBIE_RISER_CRAWLER", "ZOMBIE_KAI", "ZOMBIE_LEADER", "ZOMBIE_TANK_LEADER",
                             "ZOMBIE_KAI_GIANT", "ZOMBIE_STONE_GIANT"})
        EXPECT_TRUE(seen.count(kind)) << kind << " came, seed " << GetParam();

    const auto& last = lines.back();
    EXPECT_FALSE(last["winner"].is_null()) << "seed " << GetParam() << ": the battle reached its result";
    EXPECT_EQ(last["friendly"]["stance"], "GARRISON");
}

INSTANTIATE_TEST_SUITE_P(Seeds, DeadLevelTest, ::testing::Range(1, 11));

}  // namespace
}  // namespace quendar::testing

// The giant boss level in the runner: scripted damage breaks the statue, the
// boss enters at the enemy wall, is killed, and taps carry the end sequence
// to the player's win; each step shows in the printed records.
#include <gtest/gtest.h>

#include <string>

#include "levels/GiantBossLevel.h"
#include "platform/core/Engine.h"
#include "tests/app/RunnerHarness.h"
#include "tests/battle/BattleFixture.h"

namespace quendar::testing {
namespace {

class GiantBossRunnerTest : public BattleFixture {};

bool HasUnitOfType(const nlohmann::ordered_json& team, const std::string& type) {
    for (const auto& unit : team["units"])
        if (unit["type"] == type) return true;
    return false;
}

TEST_F(GiantBossRunnerTest, ScriptedDamageBreaksTheStatueTheBossEntersAndThePlayerWins) {
    // Enough to take the statue below its breaking share, not enough to destroy it.
    const platform::json* level = engine->templates().Get("Levels/Level12");
    ASSERT_NE(level, nullptr);
    const float statueHealth = (*level)["components"][0]["enemyTeam"]["statueHealth"].get<float>();
    const int damage = static_cast<int>(statueHealth * (1 - GiantBossLevel::kStatueBreakShare / 2));
    std::string script = "{\"at\": 0, \"do\": \"start\"}\n"
                         "{\"at\": 2, \"do\": \"damage\", \"target\": \"enemyStatue\", \"amount\": " +
                         std::to_string(damage) + "}\n"
                         // The statue and the boss are all the enemy side has by then.
                         "{\"at\": 20, \"do\": \"kill\", \"team\": \"enemy\", \"index\": 1}\n";
    // Steady taps from the grab on keep the slowed end sequence going.
    for (int i = 0; i < 60; ++i)
        script += "{\"at\": " + std::to_string(26 + i * 0.25) + ", \"do\": \"tap\", \"x\": 960, \"y\": 540}\n";
    const auto lines = RunnerHarness::Run(*engine, RunnerHarness::Options("Level12", 70, 1), script);
    ASSERT_FALSE(lines.empty());

    std::size_t broken = lines.size(), bossIn = lines.size(), won = lines.size();
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const auto& line = lines[i];
        const bool onlyTheStatue = line["enemy"]["units"].size() == 1 && HasUnitOfType(line["enemy"], "STATUE");
        if (broken == lines.size() && line["hasStarted"] == true && onlyTheStatue) broken = i;
        if (bossIn == lines.size() && HasUnitOfType(line["enemy"], "GIANT_BOSS")) bossIn = i;
        if (won == lines.size() && line["winner"] == "friendly") won = i;
    }
    ASSERT_LT(broken, lines.size()) << "the break leaves the enemy only its statue";
    ASSERT_LT(bossIn, lines.size()) << "the boss enters";
    ASSERT_LT(won, lines.size()) << "the player wins";
    EXPECT_LT(broken, bossIn);
    EXPECT_LT(bossIn, won);
    EXPECT_EQ(lines[won]["enemy"]["gold"], 0);
    EXPECT_EQ(lines.back()["winner"], "friendly");
}

}  // namespace
}  // namespace quendar::testing

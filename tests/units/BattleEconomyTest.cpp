// Scripted battles through the runner: both sides queue miners and fighters,
// the miners' gold keeps each side's treasury rising, and an attack ends in a
// fallen statue, a winner and the next scene.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "tests/app/RunnerHarness.h"
#include "tests/units/KindFixture.h"

namespace quendar::testing {
namespace {

using nlohmann::ordered_json;

class BattleEconomyTest : public KindFixture {
protected:
    // The script alone plays both sides: the computer side's strategy stays off.
    std::vector<ordered_json> Run(const std::string& script, double seconds, double reportEvery) {
        return RunnerHarness::Run(*engine, RunnerHarness::Options("Levels/Tests/TestLevel", seconds, reportEvery),
                                  script, [this] {
                                      if (GameController* c = GameController::Instance(*engine); c && c->EnemyTeam())
                                          c->EnemyTeam()->IsAiDisabled = true;
                                  });
    }
    static int Count(const ordered_json& team, const std::string& type) {
        int n = 0;
        for (const auto& unit : team["units"]) n += unit["type"] == type;
        return n;
    }
};

TEST_F(BattleEconomyTest, ScriptedMinersKeepBothSidesGoldRising) {
    const auto lines = Run(R"({"at": 0.5, "do": "start"}
{"at": 1, "do": "queue", "team": "friendly", "unit": "MINER"}
{"at": 1, "do": "queue", "team": "enemy", "unit": "MINER"}
{"at": 2, "do": "queue", "team": "friendly", "unit": "RIZUVUREVA"}
{"at": 2, "do": "queue", "team": "enemy", "unit": "RIZUVUREVA"}
{"at": 30, "do": "stance", "team": "friendly", "stance": "ATTACK"}
)",
                           75, 15);
    ASSERT_GE(lines.size(), 5u);
    for (const char* side : {"friendly", "enemy"}) {
        SCOPED_TRACE(side);
        const ordered_json& early = lines[1][side];  // 30 s: the queue is paid and built
        const ordered_json& late = lines.back()[side];
        EXPECT_GE(Count(early, "MINER"), 3);
        EXPECT_GE(Count(early, "RIZUVUREVA"), 1);
        // Passive income alone would bring 15 every 15 s; the bags bring more.
        EXPECT_GT(late["gold"].get<int>() - early["gold"].get<int>(), 3 * 15 + 50);
    }
    EXPECT_EQ(lines.back()["friendly"]["stance"], "ATTACK");
}

TEST_F(BattleEconomyTest, OnAttackTheFightersAdvanceFightAndTheEnemyStatueFalls) {
    const auto lines = Run(R"({"at": 0.5, "do": "start"}
{"at": 0.6, "do": "stance", "team": "enemy", "stance": "DEFEND"}
{"at": 1, "do": "queue", "team": "friendly", "unit": "RIZUVUREVA"}
{"at": 1, "do": "queue", "team": "enemy", "unit": "MINER"}
{"at": 2, "do": "queue", "team": "friendly", "unit": "RIZUVUREVA"}
{"at": 2, "do": "queue", "team": "enemy", "unit": "RIZUVUREVA"}
{"at": 30, "do": "queue", "team": "friendly", "unit": "RIZUVUREVA"}
{"at": 45, "do": "stance", "team": "friendly", "stance": "ATTACK"}
{"at": 150, "do": "continue"}
)",
                           155, 5);
    auto frontX = [](const ordered_json& team) {
        float front = -1e9f;
        for (const auto& unit : team["units"])
            if (unit["type"] == "RIZUVUREVA") front = std::max(front, unit["x"].get<float>());
        return front;
    };
    const ordered_json& beforeAttack = lines.at(8);  // 45 s
    const ordered_json* decided = nullptr;
    for (const auto& line : lines)
        if (!line["winner"].is_null()) {
            decided = &line;
            break;
        }
    ASSERT_NE(decided, nullptr) << "no side won";
    EXPECT_EQ((*decided)["winner"], "friendly");
    EXPECT_GT(frontX((*decided)["friendly"]), frontX(beforeAttack["friendly"]) + 20);
    EXPECT_EQ(Count((*decided)["enemy"], "STATUE"), 0);
    EXPECT_LT((*decided)["enemy"]["units"].size(), beforeAttack["enemy"]["units"].size());
    EXPECT_EQ(lines.back()["nextScene"], "Armory");  // the first level's win brings points to spend
}

}  // namespace
}  // namespace quendar::testing

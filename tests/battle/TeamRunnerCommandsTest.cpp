/*
 * Feeds scripts of one JSON object a line to the battle runner and checks that the queue, dequeue,
 * stance and damage commands reach the right team or statue. Refused lines are tried on the parser
 * alone, with no battle running. The other tests play a script in the test level for a set number
 * of seconds, then read either the printed records or the controller and teams still alive in the
 * fixture's engine. Those scripts start the battle at 0.5 s, before the first command to a team or
 * statue.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <unistd.h>

#include "app/BattleRunner.h"
#include "app/RunnerScript.h"
#include "battle/Team.h"
#include "hud/Hud.h"
#include "tests/app/RunnerHarness.h"
#include "tests/battle/BattleFixture.h"
#include "units/Statue.h"
#include "units/UnitDescriptions.h"
#include "units/UnitList.h"

namespace quendar::testing {
namespace {

using json = nlohmann::ordered_json;
namespace fs = std::filesystem;

class TeamRunnerCommandsTest : public BattleFixture {
protected:
    // Runs the script as the headless program does; returns the printed records.
    std::vector<json> Run(const std::string& script, double seconds, std::optional<double> reportEvery = {}) {
        // The run uses the fixture's own engine, so controller() and the teams can be read after
        // this returns, in the state the last second left them.
        return RunnerHarness::Run(*engine, RunnerHarness::Options("Tests/TestLevel", seconds, reportEvery), script);
    }
};

TEST_F(TeamRunnerCommandsTest, BadLinesAreRefusedBeforeTheRun) {
    // The expected field names keep their quotation marks, so the bare word "unit" or "target"
    // elsewhere in a message does not satisfy the check. A missing field and one with a wrong
    // value are both expected to be named.
    const std::pair<const char*, const char*> bad[] = {
        {R"({"at": 1, "do": "queue", "team": "neutral", "unit": "MINER"})", "\"team\""},
        {R"({"at": 1, "do": "queue", "team": "friendly", "unit": "DRAGON"})", "\"unit\""},
        {R"({"at": 1, "do": "dequeue", "team": "enemy"})", "\"unit\""},
        {R"({"at": 1, "do": "stance", "team": "enemy", "stance": "RETREAT"})", "\"stance\""},
        {R"({"at": 1, "do": "damage", "target": "enemyWall", "amount": 5})", "\"target\""},
        {R"({"at": 1, "do": "damage", "target": "enemyStatue", "amount": "lots"})", "\"amount\""},
        {R"({"at": 1, "do": "damage", "target": "enemyStatue"})", "\"amount\""},
    };
    for (const auto& [text, field] : bad) {
        std::string error;
        EXPECT_FALSE(RunnerScript::Parse(text, error)) << text;
        EXPECT_NE(error.find("line 1"), std::string::npos) << error;
        EXPECT_NE(error.find(field), std::string::npos) << error;
    }
    std::string error;
    // One text with three good lines, so the parser has to get past the line breaks; 12.5 shows
    // that an amount may be a fraction.
    EXPECT_TRUE(RunnerScript::Parse(R"({"at": 1, "do": "queue", "team": "enemy", "unit": "GIANT"})"
                                    "\n"
                                    R"({"at": 1, "do": "stance", "team": "friendly", "stance": "GARRISON"})"
                                    "\n"
                                    R"({"at": 1, "do": "damage", "target": "friendlyStatue", "amount": 12.5})",
                                    error))
        << error;
}

TEST_F(TeamRunnerCommandsTest, DestroyingTheEnemyStatueWinsAndTheWinScreenFollowsThreeSecondsLater) {
    RunnerScript::RegisterCommand("quit", [](const json&, platform::Engine& engine) { GameController::Instance(engine)->Quit(); });
    // The damage is meant to exceed any health the statue has. The quit at 4.5 s comes 3.5 s after
    // the win, which leaves half a second beyond the win screen's delay.
    const auto lines = Run(R"({"at": 0.5, "do": "start"})"
                           "\n"
                           R"({"at": 1, "do": "damage", "target": "enemyStatue", "amount": 1000000})"
                           "\n"
                           R"({"at": 4.5, "do": "quit"})"
                           "\n",
                           10, 0.5);
    // With a record every 0.5 s, index 1 is 0.5 s and index 2 is 1 s. The statue falls at 1 s and
    // the record of that same second already names the winner.
    ASSERT_GE(lines.size(), 9u);
    EXPECT_TRUE(lines[1]["winner"].is_null()) << "at 0.5 s";
    EXPECT_EQ(lines[2]["winner"], "friendly") << "at 1 s";
    const json& last = lines.back();
    EXPECT_EQ(last["winner"], "friendly");
    EXPECT_EQ(last["hasEnded"], true);
    EXPECT_EQ(last["nextScene"], "Armory");  // the first level's win brings points to spend
    EXPECT_TRUE(Hud::Instance(*engine)->winScreen->activeInHierarchy()) << "the result was shown after 3 s";
    for (const json& unit : last["enemy"]["units"]) EXPECT_NE(unit["type"], "STATUE");
}

TEST_F(TeamRunnerCommandsTest, TheStatueTakesTheDamageAndTheBattleGoesOnWhileItStands) {
    Run(R"({"at": 0.5, "do": "start"})"
        "\n"
        R"({"at": 1, "do": "damage", "target": "friendlyStatue", "amount": 100})"
        "\n",
        2);
    Statue* statue = AsUnit<Statue>(controller().FriendlyTeam()->statue);
    ASSERT_NE(statue, nullptr);
    // Exact to float precision, so nothing else may hurt or heal the statue before the run ends at
    // 2 s.
    EXPECT_FLOAT_EQ(statue->health, statue->MaxHealth() - 100);
    EXPECT_EQ(controller().WinningTeam(), nullptr);
}

TEST_F(TeamRunnerCommandsTest, QueueDequeueAndStanceCommandTheirTeam) {
    engine->Instantiate("Tests/Teams/AssetCache");
    // Two are queued at 1 s and one is taken back at 1.1 s. The run stops at 1.5 s, while the
    // remaining one is still in the queue to be counted.
    Run(R"({"at": 0.5, "do": "start"})"
        "\n"
        R"({"at": 1, "do": "queue", "team": "friendly", "unit": "RIZUVUREVA"})"
        "\n"
        R"({"at": 1, "do": "queue", "team": "friendly", "unit": "RIZUVUREVA"})"
        "\n"
        R"({"at": 1.1, "do": "dequeue", "team": "friendly", "unit": "RIZUVUREVA"})"
        "\n"
        R"({"at": 1.2, "do": "stance", "team": "friendly", "stance": "GARRISON"})"
        "\n"
        R"({"at": 1.2, "do": "stance", "team": "enemy", "stance": "DEFEND"})"
        "\n",
        1.5);
    Team& friendly = *controller().FriendlyTeam();
    EXPECT_EQ(friendly.NumberOfUnitsInBuildQueue(Unit::Type::RIZUVUREVA), 1);
    // The unit taken back must cost nothing in the end: 500 less one cost, not two.
    EXPECT_EQ(friendly.Gold(), 500 - UnitDescriptions::Of(*engine).ForKind(Unit::Type::RIZUVUREVA)->GetCost(*engine, true));
    EXPECT_EQ(friendly.stance, Team::Stance::GARRISON);
    EXPECT_EQ(controller().EnemyTeam()->stance, Team::Stance::DEFEND);
}

}  // namespace
}  // namespace quendar::testing

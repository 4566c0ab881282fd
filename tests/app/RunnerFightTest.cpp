/*
 * Checks the script's "kill" lines and a scripted battle between two small armies. Parsing is
 * tested directly on RunnerScript, without running a battle. The battle goes through the fixture's
 * Run, which keeps the enemy's strategy off and tracks corpses frame by frame in mostCorpses,
 * while the JSON records give the living units and population once a second. The battle test needs
 * both sources, and reads mostCorpses after Run has returned.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

#include "tests/app/RunnerHarness.h"
#include "app/RunnerScript.h"
#include "battle/Team.h"
#include "platform/core/GameObject.h"
#include "tests/battle/BattleFixture.h"
#include "units/Unit.h"

namespace quendar::testing {
namespace {

using json = nlohmann::ordered_json;
namespace fs = std::filesystem;

// Counts the units of one type in a side's record; a type that is not there gives 0.
int CountOf(const json& team, const std::string& type) {
    int count = 0;
    for (const json& unit : team["units"])
        if (unit["type"] == type) ++count;
    return count;
}

class RunnerFightTest : public BattleFixture {
protected:
    // Runs as the program does headless, the script alone playing the enemy
    // (its strategy stays off); after each frame counts the corpses on the field.
    std::vector<json> Run(const std::string& script, double seconds) {
        return RunnerHarness::Run(*engine, RunnerHarness::Options("Levels/Tests/TestLevel", seconds, 1), script, [this] {
            if (GameController* controller = GameController::Instance(*engine); controller && controller->EnemyTeam())
                controller->EnemyTeam()->IsAiDisabled = true;
            // Counted afresh each frame and kept as a maximum, because bodies that are gone by the
            // end must still count. Dead miners count too; a fallen statue does not.
            int corpses = 0;
            for (Unit* unit : engine->FindObjectsOfType<Unit>())
                if (unit->IsDead() && unit->type != Unit::Type::STATUE) ++corpses;
            mostCorpses = std::max(mostCorpses, corpses);
        });
    }

    int mostCorpses = 0;
};

TEST_F(RunnerFightTest, KillLinesNeedASideAndAWholeIndex) {
    // In turn: no side, a side that is not one team, no index, a negative index and a fractional
    // one.
    const char* bad[] = {
        "{\"at\": 1, \"do\": \"kill\", \"index\": 0}\n",
        "{\"at\": 1, \"do\": \"kill\", \"team\": \"both\", \"index\": 0}\n",
        "{\"at\": 1, \"do\": \"kill\", \"team\": \"enemy\"}\n",
        "{\"at\": 1, \"do\": \"kill\", \"team\": \"enemy\", \"index\": -1}\n",
        "{\"at\": 1, \"do\": \"kill\", \"team\": \"enemy\", \"index\": 1.5}\n",
    };
    for (const char* text : bad) {
        std::string error;
        EXPECT_FALSE(RunnerScript::Parse(text, error)) << text;
        EXPECT_NE(error.find("line 1: kill"), std::string::npos) << error;
    }
    // The well-formed counterpart shows that the refusals above come from the faulty fields and
    // not from the command itself.
    std::string error;
    EXPECT_TRUE(RunnerScript::Parse("{\"at\": 1, \"do\": \"kill\", \"team\": \"friendly\", \"index\": 2}\n", error))
        << error;
}

// Both sides queue swordsmen by script and attack: they find each other, fight
// and die where they meet, and the record's units and population follow.
TEST_F(RunnerFightTest, QueuedArmiesMeetFightAndDieLeavingCorpses) {
    std::string script = "{\"at\": 0.5, \"do\": \"start\"}\n"
                         "{\"at\": 2, \"do\": \"kill\", \"team\": \"enemy\", \"index\": 0}\n"
                         "{\"at\": 2.5, \"do\": \"stance\", \"team\": \"friendly\", \"stance\": \"ATTACK\"}\n";
    for (int i = 0; i < 3; ++i)
        script += "{\"at\": 3, \"do\": \"queue\", \"team\": \"friendly\", \"unit\": \"RIZUVUREVA\"}\n"
                  "{\"at\": 3, \"do\": \"queue\", \"team\": \"enemy\", \"unit\": \"RIZUVUREVA\"}\n";
    const auto lines = Run(script, 45);
    ASSERT_GE(lines.size(), 44u);

    // Before the kill: two miners and the statue a side; after it the enemy has one miner.
    EXPECT_EQ(CountOf(lines[1]["enemy"], "MINER"), 2);
    // The script kills the enemy's unit 0 at 2 s, so records 1 and 2 lie on either side of it.
    EXPECT_EQ(CountOf(lines[2]["enemy"], "MINER"), 1);
    // Population leaves the statue out, so one remaining miner gives 1.
    EXPECT_EQ(lines[2]["enemy"]["population"], 1);

    int mostFriendly = 0, mostEnemy = 0;
    for (const json& line : lines) {
        mostFriendly = std::max(mostFriendly, CountOf(line["friendly"], "RIZUVUREVA"));
        mostEnemy = std::max(mostEnemy, CountOf(line["enemy"], "RIZUVUREVA"));
        // From here on population must equal the listed units less the statue: a statue, one miner
        // and three swordsmen are 5 units and a population of 4.
        if (line["level"]["time"].get<double>() < 15) continue;  // the queues have emptied by then
        for (const char* side : {"friendly", "enemy"})
            EXPECT_EQ(line[side]["population"].get<int>(),
                      static_cast<int>(line[side]["units"].size()) - CountOf(line[side], "STATUE"))
                << side << " at " << line["level"]["time"];
    }
    EXPECT_EQ(mostFriendly, 3);
    EXPECT_EQ(mostEnemy, 3);

    const json& last = lines.back();
    // Three swordsmen were queued a side, 6 in all; if 2 and 1 are left at the end, 3 have fallen.
    const int fallen = 6 - CountOf(last["friendly"], "RIZUVUREVA") - CountOf(last["enemy"], "RIZUVUREVA");
    EXPECT_GE(fallen, 3) << "the swordsmen fought it out";
    EXPECT_GE(mostCorpses, 2) << "the fallen lie on the field for a while";
}

}  // namespace
}  // namespace quendar::testing

// The runner on a set date: from the main menu to the missions map, a mission
// started from its card and won, and its crown and stars in the saved store.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include <nlohmann/json.hpp>

#include "tests/app/ProgramRun.h"
#include "tests/app/RunnerHarness.h"

namespace quendar::testing {
namespace {

using json = nlohmann::ordered_json;

class MissionsRunnerTest : public ProgramRun {};

TEST_F(MissionsRunnerTest, AMissionStartedFromTheMapAndWonLeavesItsCrownAndStars) {
    const std::string script = WriteFile("missions.jsonl",
                                         "{\"at\": 0, \"do\": \"press\", \"button\": \"Play\"}\n"
                                         "{\"at\": 0, \"do\": \"press\", \"button\": \"Missions\"}\n"
                                         // A new player is asked to try the campaign first.
                                         "{\"at\": 0, \"do\": \"press\", \"button\": \"Continue\"}\n"
                                         "{\"at\": 0, \"do\": \"press\", \"button\": \"Mission3\"}\n"
                                         "{\"at\": 0, \"do\": \"press\", \"button\": \"Hard\"}\n"
                                         // Mission 3 has points to spend: the armory reminds of them,
                                         // then the battle, which starts by itself.
                                         "{\"at\": 0, \"do\": \"press\", \"button\": \"Ready\"}\n"
                                         "{\"at\": 0, \"do\": \"press\", \"button\": \"LeaveAnyway\"}\n"
                                         "{\"at\": 0, \"do\": \"damage\", \"target\": \"enemyStatue\", \"amount\": 1000000}\n"
                                         "{\"at\": 0, \"do\": \"continue\"}\n"
                                         "{\"at\": 0, \"do\": \"press\", \"button\": \"Mission4\"}\n");
    const std::string prefsOut = TempPath("missions-prefs.json");
    std::string out, err;
    ASSERT_EQ(Run("--headless --now 2026-12-20T12:00:00 --seconds 60 --report-every 0.05 --script '" + script +
                      "' --prefs-out '" + prefsOut + "'",
                  out, err),
              0)
        << err;
    const auto lines = RunnerHarness::Lines(out);
    ASSERT_FALSE(lines.empty());
    std::set<std::string> scenes;
    for (const json& line : lines) scenes.insert(line["scene"].get<std::string>());
    for (const char* scene : {"MainMenu", "SagaMenu", "Armory", "Game"}) EXPECT_TRUE(scenes.count(scene)) << scene;
    EXPECT_EQ(err.find("never ran"), std::string::npos) << err;
    EXPECT_EQ(lines.back()["scene"], "SagaMenu");

    const json prefs = json::parse(ReadFile(prefsOut));
    const json record = json::parse(prefs.at("sagaSaveData").get<std::string>());
    EXPECT_EQ(record["sagaLevelsCompleted"], json::parse(R"([{"levelNumber":3,"highestDifficulty":1}])"));
    // A first win on Hard: 3 stars (the chest bar counts them twice).
    EXPECT_EQ(json::parse(prefs.at("lootBoxSaveData").get<std::string>())["lootBoxUnlockWithStars"], 6);
    const json slot = json::parse(prefs.at("campaign12").get<std::string>());
    EXPECT_EQ(slot["difficulty"], 1);
    std::filesystem::remove(prefsOut);
    std::filesystem::remove(script);
}

TEST_F(MissionsRunnerTest, ABadDateIsRefusedInOneLine) {
    for (const char* date : {"12/20/2026", "2026-12-32", "tomorrow"}) {
        std::string out, err;
        EXPECT_NE(Run(std::string("--headless --now '") + date + "' --seconds 1", out, err), 0) << date;
        const std::string first = err.substr(0, err.find('\n'));
        EXPECT_NE(first.find("--now needs an ISO 8601 local date and time"), std::string::npos) << err;
        EXPECT_NE(first.find(date), std::string::npos) << err;
    }
}

}  // namespace
}  // namespace quendar::testing

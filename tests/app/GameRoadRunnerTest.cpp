// The runner from the game's first scene: the script walks the menus into a
// new campaign, wins its first battle, leaves the armory with its points
// unspent, goes through the shop on to the map and starts the next.
#include <gtest/gtest.h>

#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/ProgramOptions.h"
#include "services/RemoteConfig.h"
#include "tests/app/ProgramRun.h"
#include "tests/app/RunnerHarness.h"

namespace quendar::testing {
namespace {

using json = nlohmann::ordered_json;

class GameRoadRunnerTest : public ProgramRun {};

TEST_F(GameRoadRunnerTest, ANewNormalCampaignInSlotZeroWinsLevelOneAndStartsLevelTwoFromTheMap) {
    const std::string script = WriteFile("road.jsonl",
                                         "{\"at\": 0, \"do\": \"press\", \"button\": \"Play\"}\n"
                                         "{\"at\": 0, \"do\": \"press\", \"button\": \"Campaign\"}\n"
                                         "{\"at\": 0, \"do\": \"press\", \"button\": \"Normal\"}\n"
                                         "{\"at\": 0, \"do\": \"press\", \"button\": \"Skip\"}\n"
                                         "{\"at\": 0, \"do\": \"start\"}\n"
                                         "{\"at\": 0, \"do\": \"damage\", \"target\": \"enemyStatue\", \"amount\": 1000000}\n"
                                         "{\"at\": 0, \"do\": \"continue\"}\n"
                                         "{\"at\": 0, \"do\": \"press\", \"button\": \"Ready\"}\n"
                                         "{\"at\": 0, \"do\": \"press\", \"button\": \"LeaveAnyway\"}\n"
                                         "{\"at\": 0, \"do\": \"press\", \"button\": \"ReadyButton\"}\n"
                                         "{\"at\": 0, \"do\": \"press\", \"button\": \"PlayBottomRight\"}\n"
                                         "{\"at\": 0, \"do\": \"start\"}\n");
    const std::string prefsOut = TempPath("road-prefs.json");
    std::string out, err;
    ASSERT_EQ(Run("--headless --seconds 90 --report-every 0.02 --script '" + script + "' --prefs-out '" + prefsOut + "'",
                  out, err),
              0)
        << err;
    const auto lines = RunnerHarness::Lines(out);
    ASSERT_FALSE(lines.empty());
    std::set<std::string> scenes;
    for (const json& line : lines) scenes.insert(line["scene"].get<std::string>());
    for (const char* scene : {"MainMenu", "CampaignMenu", "Intro", "Game", "Armory", "Shop", "Map"})
        EXPECT_TRUE(scenes.count(scene)) << scene;
    EXPECT_EQ(err.find("never ran"), std::string::npos) << err;
    // The menus' records place their buttons on the reference canvas, where "press" clicks them.
    const json& menu = lines.front();
    ASSERT_EQ(menu["scene"], "MainMenu");
    ASSERT_TRUE(menu["buttons"].contains("Play")) << menu.dump();
    const json& play = menu["buttons"]["Play"];
    EXPECT_GT(play[2].get<double>(), 0);
    EXPECT_GT(play[3].get<double>(), 0);
    EXPECT_GE(play[0].get<double>(), 0);
    EXPECT_LE(play[0].get<double>() + play[2].get<double>(), 1280);
    EXPECT_GE(play[1].get<double>(), 0);
    EXPECT_LE(play[1].get<double>() + play[3].get<double>(), 720);
    const json& last = lines.back();
    EXPECT_EQ(last["scene"], "Game");
    EXPECT_EQ(last["level"]["name"], "Level2");
    EXPECT_TRUE(last["hasStarted"].get<bool>());

    const json prefs = json::parse(ReadFile(prefsOut));
    const json slot = json::parse(prefs.at("campaign0").get<std::string>());
    EXPECT_EQ(slot["level"], 2);
    EXPECT_EQ(slot["difficulty"], 0);
    EXPECT_EQ(slot["upgradePoints"], 2);
    // The win's gems, in the shop save record: nothing on the road before it gave any.
    const json items = json::parse(prefs.at("items").get<std::string>());
    EXPECT_EQ(items["gems"], RemoteConfig().gemsForWinningBattle);
    // The level's stars, doubled, as chest progress: short of a chest, so none waits to be collected.
    const json chests = json::parse(prefs.at("lootBoxSaveData").get<std::string>());
    EXPECT_EQ(chests["lootBoxUnlockWithStars"], 2 * RemoteConfig().starsForFinishingCampaignLevel);
    EXPECT_LT(chests["lootBoxUnlockWithStars"].get<int>(), RemoteConfig().starsRequiredToUnlockChest);
    EXPECT_EQ(chests["lootBoxesToCollect"], 0);
    std::filesystem::remove(prefsOut);
    std::filesystem::remove(script);
}

// Which command lines play the whole game from its first scene under the runner, in the window as headless.
TEST(ProgramOptions, TheRunnerPlaysFromTheFirstSceneWithoutALevelGivenItsScriptOrReports) {
    const std::pair<std::vector<std::string>, bool> cases[] = {
        {{"--headless", "--script", "s.jsonl"}, true},
        {{"--script", "s.jsonl"}, true},
        {{"--report-every", "1", "--prefs", "p.json"}, true},
        {{"--headless", "--prefs-out", "p.json"}, true},
        {{"--headless"}, false},
        {{}, false},
        {{"--level", "Level1", "--script", "s.jsonl"}, false},
    };
    for (const auto& [args, fromFirstScene] : cases) {
        std::string error;
        const std::optional<ProgramOptions> options = ProgramOptions::Parse(args, error);
        ASSERT_TRUE(options) << error;
        EXPECT_EQ(options->RunsFromFirstScene(), fromFirstScene) << ::testing::PrintToString(args);
        EXPECT_EQ(options->IsRunnerRun(), fromFirstScene || !options->level.empty());
    }
    // The window without the runner plays on the player's own store: no preferences file goes in or out.
    std::string error;
    EXPECT_FALSE(ProgramOptions::Parse({"--prefs", "p.json"}, error));
}

}  // namespace
}  // namespace quendar::testing

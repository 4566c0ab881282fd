// A campaign slot given to the battle runner: the battle plays its upgrades
// and difficulty, and the won battle's progress comes out in the preferences.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>
#include <unistd.h>

#include "battle/Team.h"
#include "services/RemoteConfig.h"
#include "tests/app/RunnerHarness.h"
#include "tests/battle/BattleFixture.h"
#include "tests/services/ReportedEvents.h"
#include "units/Miner.h"
#include "units/UnitList.h"

namespace quendar::testing {
namespace {

using json = nlohmann::ordered_json;
namespace fs = std::filesystem;

class CampaignRunnerTest : public BattleFixture {
protected:
    void TearDown() override {
        // Removing a file that does not exist is no error, so a test may leave either path
        // unwritten.
        for (const std::string& path : {prefsIn, prefsOut}) fs::remove(path);
        BattleFixture::TearDown();
    }
    static std::string TempPath(const std::string& name) {
        return (fs::temp_directory_path() / ("quendar-campaign-runner-" + std::to_string(::getpid()) + "-" + name))
            .string();
    }
    // The report of the first record at or after the time.
    static const json& At(const std::vector<json>& lines, double time) {
        for (const json& line : lines)
            if (!line["level"].is_null() && line["level"]["time"].get<double>() >= time - 1e-6) return line;
        return lines.back();
    }
    static int Count(const json& team, const char* type) {
        int count = 0;
        for (const json& unit : team["units"]) count += unit["type"] == type;
        return count;
    }
    // With no statue the result is -1, which cannot pass for one of the expected healths.
    static double StatueHealth(const json& team) {
        for (const json& unit : team["units"])
            if (unit["type"] == "STATUE") return unit["health"].get<double>();
        return -1;
    }

    const std::string prefsIn = TempPath("in.json");
    const std::string prefsOut = TempPath("out.json");
};

TEST_F(CampaignRunnerTest, AHardCampaignAtLevelFiveIsPlayedWithItsUpgradesAndAdvancesWhenWon) {
    const json slot = {{"level", 5},
                       {"difficulty", 1},
                       {"upgradePoints", 3},
                       {"finishedCampaignLevelSelected", 5},
                       {"upgrades", {{"miner_bag", 2}, {"miner_pickaxe", 1}, {"statue_health", 1}}}};
    // The slot is stored as text inside the preferences, so it is dumped once by itself and again
    // with the file around it.
    std::ofstream(prefsIn) << json{{"campaign0", slot.dump()}}.dump();
    ProgramOptions options = RunnerHarness::Options("Tests/TestLevel", 10, 0.25);
    options.prefsPath = prefsIn;
    options.prefsOutPath = prefsOut;
    const std::string script = "{\"at\": 0, \"do\": \"start\"}\n"
                               "{\"at\": 0.5, \"do\": \"queue\", \"team\": \"enemy\", \"unit\": \"RIZUVUREVA\"}\n"
                               "{\"at\": 1, \"do\": \"win\"}\n"
                               "{\"at\": 1.1, \"do\": \"continue\"}\n";
    // Bag sizes are read from the live miners while the run goes on. The controller may not exist
    // yet on early calls, and once the friendly size is known later calls return at once, so
    // upgrades are compared as they stood at the start.
    int friendlyBag = 0, enemyBag = 0;
    const auto lines = RunnerHarness::Run(*engine, options, script, [&] {
        GameController* controller = GameController::Instance(*engine);
        if (!controller || !controller->HasStarted() || friendlyBag) return;
        for (Unit* unit : Units(controller->FriendlyTeam()->units))
            if (auto* miner = dynamic_cast<Miner*>(unit)) friendlyBag = miner->bagSize;
        for (Unit* unit : Units(controller->EnemyTeam()->units))
            if (auto* miner = dynamic_cast<Miner*>(unit)) enemyBag = miner->bagSize;
    });

    // If no miner were ever seen, both sizes would be 0 and the next check would hold for nothing.
    ASSERT_GT(enemyBag, 0);
    // The computer's miners have no bag upgrade and so give the base size. Each level adds 0.3 of
    // it, rounded down at the end: a base of 11 would give 11 + 6.6 = 17.6, so 17.
    EXPECT_EQ(friendlyBag, static_cast<int>(std::floor(enemyBag + 0.3f * enemyBag * 2))) << "two bag levels";
    // This record comes before the enemy's unit is queued at 0.5, so the counts and the gold are
    // still the starting ones.
    const json& started = At(lines, 0.25);
    EXPECT_EQ(Count(started["enemy"], "MINER"), 3) << "two starting miners and HARD's extra one";
    EXPECT_EQ(Count(started["friendly"], "MINER"), 2);
    // The level gives each statue 1000: one statue level doubles the player's, HARD adds a quarter to the computer's.
    EXPECT_DOUBLE_EQ(StatueHealth(started["friendly"]), 2000);
    EXPECT_DOUBLE_EQ(StatueHealth(started["enemy"]), 1250);
    EXPECT_EQ(started["enemy"]["gold"], 500);
    // A sword fighter costs 125; on HARD the computer pays 0.8 of it.
    EXPECT_EQ(At(lines, 0.75)["enemy"]["gold"], 400);

    EXPECT_EQ(lines.back()["winner"], "friendly");
    EXPECT_EQ(lines.back()["nextScene"], "Armory");
    std::ifstream saved(prefsOut);
    const json prefs = json::parse(saved);
    // The slot is text within the file, so it takes a second parse.
    const json campaign = json::parse(prefs.at("campaign0").get<std::string>());
    // Winning moves the campaign on to level 6, while the selected finished level stays at the 5
    // just played. The points go from 3 to 5, two for the win.
    EXPECT_EQ(campaign["level"], 6);
    EXPECT_EQ(campaign["finishedCampaignLevelSelected"], 5);
    EXPECT_EQ(campaign["upgradePoints"], 5);
    EXPECT_EQ(campaign["difficulty"], 1);
    EXPECT_EQ(campaign["isCampaignFinished"], false);
    EXPECT_GT(campaign["time"].get<double>(), 1);
    // The slot given to the run held no earlier time, so the total is this one battle's.
    EXPECT_EQ(campaign["time"], campaign["totalTime"]);
    EXPECT_EQ(campaign["upgrades"], slot["upgrades"]);
    // The won battle's gems, in the shop save record.
    const json items = json::parse(prefs.at("items").get<std::string>());
    // The preferences given held only the campaign, so the gems start from nothing and equal the
    // reward itself.
    EXPECT_EQ(items["gems"], RemoteConfig().gemsForWinningBattle);
    // The level's stars (doubled), in the chest record.
    EXPECT_EQ(json::parse(prefs.at("lootBoxSaveData").get<std::string>())["lootBoxUnlockWithStars"],
              2 * RemoteConfig().starsForFinishingCampaignLevel);

    // What the battle reported: the level it started and finished, the win with
    // the slot's difficulty and the battle's time, the gems and the stars it gave.
    std::vector<std::string> names;
    json won, finished, gems;
    for (const ReportedEvent& event : ReportedEvents(*engine)) {
        names.push_back(event.name);
        if (event.name == "GameWin") won = event.parameters;
        if (event.name == "CampaignLevelFinish") finished = event.parameters;
        if (event.name == "GiveGems") gems = event.parameters;
    }
    // The whole list is compared, so an extra, missing or reordered event fails. The numbered
    // names carry 5, the level that was played, although the saved campaign already stands at 6.
    EXPECT_EQ(names, (std::vector<std::string>{"GameStart", "GameStartCampaign", "GameStartCampaign_5", "GameWin",
                                               "CampaignLevelFinish", "CampaignLevelFinish_5", "GiveGems", "StarsAward",
                                               "LoadScene"}));
    // The fallback values differ from the expected ones, so an absent field fails its check.
    EXPECT_EQ(won.value("gameType", ""), "CAMPAIGN");
    EXPECT_EQ(won.value("difficulty", -1), 1);
    EXPECT_GT(won.value("time", 0.0), 0.5);
    EXPECT_EQ(finished.value("detail", ""), "5");
    // The amount is reported as text, unlike the battle's time, so the number is converted before
    // comparing.
    EXPECT_EQ(gems.value("amount", ""), std::to_string(RemoteConfig().gemsForWinningBattle));
}

}  // namespace
}  // namespace quendar::testing

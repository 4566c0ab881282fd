// A battle in the runner whose preferences give the player skins: the player's
// units wear them (the records name each unit's skin and show its perk), the
// computer's wear none, and the skin record comes out as it went in.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>
#include <vector>

#include "tests/app/RunnerHarness.h"
#include "tests/battle/BattleFixture.h"

namespace quendar::testing {
namespace {

using json = nlohmann::ordered_json;
namespace fs = std::filesystem;

class SkinRunnerTest : public BattleFixture {
protected:
    void TearDown() override {
        for (const std::string& path : {prefsIn, prefsOut}) fs::remove(path);
        BattleFixture::TearDown();
    }
    static std::string TempPath(const std::string& name) {
        return (fs::temp_directory_path() / ("quendar-skin-runner-" + std::to_string(::getpid()) + "-" + name)).string();
    }
    // The units of a kind in a team's record.
    static std::vector<json> OfType(const json& team, const char* type) {
        std::vector<json> units;
        for (const json& unit : team["units"])
            if (unit["type"] == type) units.push_back(unit);
        return units;
    }

    const std::string prefsIn = TempPath("in.json");
    const std::string prefsOut = TempPath("out.json");
};

TEST_F(SkinRunnerTest, ThePlayersUnitsWearTheSkinsOfThePreferencesAndShowTheirPerk) {
    const std::string skins =
        R"({"currentSkins":{"RIZUVUREVA":"rizuvurevaGold","ZIVIZUVU":"zivizuvuGold"},)"
        R"("purchasedSkins":{"RIZUVUREVA":["rizuvurevaGold"],"ZIVIZUVU":["zivizuvuGold"]}})";
    std::ofstream(prefsIn) << json{{"skinData", skins}}.dump();
    ProgramOptions options = RunnerHarness::Options("Tests/Casters", 1, 0.5);
    options.prefsPath = prefsIn;
    options.prefsOutPath = prefsOut;
    const auto lines = RunnerHarness::Run(*engine, options, "{\"at\": 0, \"do\": \"start\"}\n");
    ASSERT_FALSE(lines.empty());
    const json& record = lines.back();

    const auto mine = OfType(record["friendly"], "RIZUVUREVA");
    const auto theirs = OfType(record["enemy"], "RIZUVUREVA");
    ASSERT_FALSE(mine.empty());
    ASSERT_FALSE(theirs.empty());
    for (const json& unit : mine) EXPECT_EQ(unit.value("skin", ""), "rizuvurevaGold") << unit.dump();
    for (const json& unit : OfType(record["friendly"], "ZIVIZUVU"))
        EXPECT_EQ(unit.value("skin", ""), "zivizuvuGold") << unit.dump();
    for (const json& unit : OfType(record["friendly"], "GIANT")) EXPECT_EQ(unit.value("skin", ""), "giantDefault");
    for (const json& unit : record["enemy"]["units"]) EXPECT_FALSE(unit.contains("skin")) << unit.dump();
    // The gold sword fighter's perk: a fifth more health than the computer's, untouched in the first second.
    EXPECT_DOUBLE_EQ(mine.front()["health"].get<double>(), 1.2 * theirs.front()["health"].get<double>());

    std::ifstream saved(prefsOut);
    const json prefs = json::parse(saved);
    const json skinRecord = json::parse(prefs.at("skinData").get<std::string>());
    EXPECT_EQ(skinRecord["currentSkins"]["RIZUVUREVA"], "rizuvurevaGold");
    EXPECT_EQ(skinRecord["purchasedSkins"]["ZIVIZUVU"], json::array({"zivizuvuGold"}));
}

}  // namespace
}  // namespace quendar::testing

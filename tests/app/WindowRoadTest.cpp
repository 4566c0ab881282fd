// The player's road from the game's first scene into the first battle, in the
// window and by real X input alone (tests/app/WindowRun.h): the main menu, the
// game modes, the campaign's empty slot 0, NORMAL, the intro and the battle's
// start scroll. The runner's records (a run from the first scene lists the
// buttons that show, with their rectangles on the reference canvas) say where
// to click and which scene the game is in.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

#include "tests/app/RunnerHarness.h"
#include "tests/app/WindowRun.h"

namespace quendar::testing {
namespace {

// Slot 1 holds a HARD campaign at level 3, so the campaign menu opens on its
// save slots and slot 0 is an empty card to press.
constexpr const char* kSlotOneInUse = R"({"campaign1": "{\"level\": 3, \"difficulty\": 1}"})";

class WindowRoadTest : public WindowRun {
protected:
    // The scenes the records name from the main menu on, each once for each stay in it.
    std::vector<std::string> ScenesFromTheMainMenu() {
        std::vector<std::string> scenes;
        for (const json& record : RunnerHarness::Lines(ReadFile(recordsPath_))) {
            const std::string scene = record["scene"].get<std::string>();
            if ((!scenes.empty() || scene == "MainMenu") && (scenes.empty() || scenes.back() != scene))
                scenes.push_back(scene);
        }
        return scenes;
    }
};

TEST_F(WindowRoadTest, MouseAndKeysTakeANewNormalCampaignInSlotZeroFromTheMainMenuIntoLevelOne) {
    const std::string prefsOut = TempPath("window-road-prefs.json");
    StartGame({"--seconds", "600", "--report-every", "0.1", "--prefs-out", prefsOut}, kSlotOneInUse);
    ASSERT_TRUE(FindAndWidenWindow()) << "the game's window never showed";

    const auto shows = [](const std::string& scene, const std::string& button) {
        return [=](const json& record) { return ButtonInPicture(record, scene, button).has_value(); };
    };
    const auto inScene = [](const std::string& scene) {
        return [=](const json& record) { return record["scene"] == scene; };
    };
    ASSERT_TRUE(ClickUntil("MainMenu", "Play", shows("MainMenu", "Campaign")));
    ASSERT_TRUE(ClickUntil("MainMenu", "Campaign", shows("CampaignMenu", "Slot0")));
    ASSERT_TRUE(ClickUntil("CampaignMenu", "Slot0", shows("CampaignMenu", "Normal")));
    ASSERT_TRUE(ClickUntil("CampaignMenu", "Normal", inScene("Intro")));
    ASSERT_TRUE(ClickUntil("Intro", "Skip", inScene("Game")));

    const std::optional<json> started = CloseStartScroll();
    ASSERT_TRUE(started) << "Space never started the battle: " << LastRecord()->dump();
    EXPECT_EQ((*started)["scene"], "Game");
    EXPECT_EQ((*started)["level"]["name"], "Level1");
    EXPECT_EQ((*started)["level"]["levelType"], "STANDARD");
    EXPECT_EQ((*started)["hasEnded"], false);
    EXPECT_EQ(ScenesFromTheMainMenu(), (std::vector<std::string>{"MainMenu", "CampaignMenu", "Intro", "Game"}));

    // Stopped as a player closes it: the run writes its store on the way out.
    Stop(game_);
    const json prefs = json::parse(ReadFile(prefsOut), nullptr, false);
    std::filesystem::remove(prefsOut);
    ASSERT_TRUE(prefs.is_object() && prefs.contains("campaign0")) << prefs.dump();
    const json slot = json::parse(prefs["campaign0"].get<std::string>());
    EXPECT_EQ(slot["level"], 1);
    EXPECT_EQ(slot["difficulty"], 0) << "NORMAL";
    EXPECT_EQ(slot["isTrackingTotalPlayTime"], true) << "a campaign started new";
    const json other = json::parse(prefs["campaign1"].get<std::string>());
    EXPECT_EQ(other["level"], 3) << "slot 1 untouched";
    EXPECT_EQ(other["difficulty"], 1);
}

}  // namespace
}  // namespace quendar::testing

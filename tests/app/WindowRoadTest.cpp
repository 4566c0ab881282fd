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
// The longest a step may take on a loaded machine (a sanitised build loads scenes slowly).
constexpr int kStepSeconds = 60;
// Clicks on a button before the step gives up: a click during a scene's fade may land on its cover.
constexpr int kClicks = 3;

class WindowRoadTest : public WindowRun {
protected:
    // The button's rectangle in the record when it shows whole inside the picture.
    static std::optional<json> ButtonInPicture(const json& record, const std::string& scene, const std::string& name) {
        if (record["scene"] != scene || !record.contains("buttons") || !record["buttons"].contains(name))
            return std::nullopt;
        const json& rect = record["buttons"][name];
        const double x = rect[0].get<double>(), y = rect[1].get<double>();
        const double w = rect[2].get<double>(), h = rect[3].get<double>();
        if (x < 0 || y < 0 || x + w > kPicture[0] || y + h > kPicture[1]) return std::nullopt;
        return rect;
    }

    // The button's rectangle once it shows and holds still over a few records (its panel has come in).
    std::optional<json> SettledButton(const std::string& scene, const std::string& button) {
        for (const auto until = Clock::now() + std::chrono::seconds(kStepSeconds); Clock::now() < until;) {
            const std::optional<json> before = LastRecord();
            std::this_thread::sleep_for(std::chrono::milliseconds(300));
            const std::optional<json> after = LastRecord();
            if (!before || !after) continue;
            const std::optional<json> rect = ButtonInPicture(*after, scene, button);
            if (rect && rect == ButtonInPicture(*before, scene, button)) return rect;
        }
        return std::nullopt;
    }

    // Clicks the middle of the button, once it holds still, until a record passes done.
    template <class Done>
    bool ClickUntil(const std::string& scene, const std::string& button, Done done) {
        for (int click = 0; click < kClicks; ++click) {
            const std::optional<json> rect = SettledButton(scene, button);
            if (!rect) {
                ADD_FAILURE() << "no button " << button << " held still in " << scene << ": "
                              << (LastRecord() ? LastRecord()->dump() : "no record");
                return false;
            }
            const json& r = *rect;
            ClickAt(kBar + static_cast<int>(r[0].get<double>() + r[2].get<double>() / 2),
                    static_cast<int>(r[1].get<double>() + r[3].get<double>() / 2));
            if (WaitForRecord(done, 10)) return true;
        }
        ADD_FAILURE() << kClicks << " clicks on " << button << " in " << scene << " led nowhere: "
                      << (LastRecord() ? LastRecord()->dump() : "no record");
        return false;
    }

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

    // The start scroll: a player presses Space to close it and begin.
    const auto scrollUp = [](const json& r) { return r["scene"] == "Game" && r["level"].is_object(); };
    ASSERT_TRUE(WaitForRecord(scrollUp, kStepSeconds)) << LastRecord()->dump();
    X("windowfocus " + window_);
    X("keydown space");
    const std::optional<json> started = WaitForRecord([](const json& r) { return r["hasStarted"] == true; }, 20);
    X("keyup space");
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

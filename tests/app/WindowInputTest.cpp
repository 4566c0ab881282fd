// The program in its window on a level with friendly starting units, driven
// by real X input (tests/app/WindowRun.h).
#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <string>
#include <thread>
#include <utility>

#include <nlohmann/json.hpp>

#include "tests/app/RunnerHarness.h"
#include "tests/app/WindowRun.h"

namespace quendar::testing {
namespace {

// How far inside the picture a unit must stand to be clicked: a walking miner moves between record and click.
constexpr int kMargin = 40;
// The centre of the sword fighter's build button in the 1280x720 picture.
constexpr int kBuildRizuvureva[2] = {148, 60};

class WindowInputTest : public WindowRun {
protected:
    // The game on the test level, its records every 0.1 s; prefs, when given, is its --prefs text.
    void StartGame(const std::string& prefs = {}) {
        scriptPath_ = WriteFile("window-script.jsonl", "{\"at\": 0, \"do\": \"start\"}\n");
        WindowRun::StartGame({"--level", "Tests/TestLevel", "--seconds", "120", "--report-every", "0.1", "--script",
                              scriptPath_},
                             prefs);
    }

    static double GameTime(const json& record) { return record["level"]["time"].get<double>(); }

    // Where a unit of the record shows in the window, in window pixels.
    static std::pair<int, int> WindowPoint(const json& record, const json& unit) {
        const json& camera = record["camera"];
        const double pixelsPerUnit = kPicture[1] / (2 * camera["size"].get<double>());
        const double x = kPicture[0] / 2 + (unit["x"].get<double>() - camera["x"].get<double>()) * pixelsPerUnit;
        const double y = kPicture[1] / 2 - (unit["y"].get<double>() - camera["y"].get<double>()) * pixelsPerUnit;
        return {kBar + static_cast<int>(x), static_cast<int>(y)};
    }

    // Starts the game in its widened window and waits for the battle to run with its miners; false if it never does.
    bool StartBattle(const std::string& prefs = {}) {
        StartGame(prefs);
        if (!FindAndWidenWindow()) {
            ADD_FAILURE() << "the game's window never showed";
            return false;
        }
        auto hasMiner = [](const json& r) {
            if (!r["hasStarted"].get<bool>()) return false;
            for (const json& unit : r["friendly"]["units"])
                if (unit["type"] == "MINER") return true;
            return false;
        };
        if (WaitForRecord(hasMiner, 30)) return true;
        ADD_FAILURE() << "the battle never started with its miners: " << ReadFile(recordsPath_).substr(0, 500);
        return false;
    }

    // A friendly miner of the record that shows inside the picture (miners walk in from off-screen).
    static const json* MinerInPicture(const json& record) {
        for (const json& unit : record["friendly"]["units"]) {
            if (unit["type"] != "MINER") continue;
            const auto [x, y] = WindowPoint(record, unit);
            if (x >= kBar + kMargin && x < kBar + kPicture[0] - kMargin && y >= kMargin && y < kPicture[1] - kMargin)
                return &unit;
        }
        return nullptr;
    }

    // Clicks a friendly miner once one shows in the picture; the record that shows it taken.
    std::optional<json> ClickAFriendlyMiner() {
        if (!StartBattle()) return std::nullopt;
        const std::optional<json> record = WaitForRecord([](const json& r) { return MinerInPicture(r) != nullptr; }, 30);
        if (!record) {
            ADD_FAILURE() << "no friendly miner came into the picture: " << LastRecord()->dump();
            return std::nullopt;
        }
        const auto [x, y] = WindowPoint(*record, *MinerInPicture(*record));
        ClickAt(x, y);
        const auto taken = [](const json& r) { return r["friendly"]["unitSelected"].is_object(); };
        std::optional<json> selected = WaitForRecord(taken, 10);
        if (!selected) ADD_FAILURE() << "the click took no unit; last record: " << LastRecord()->dump();
        return selected;
    }
};

TEST_F(WindowInputTest, TheRunnersBattleInTheWindowIsTheHeadlessBattleOfTheSameSeedAndScript) {
    scriptPath_ = WriteFile("same-battle.jsonl", "{\"at\": 0.5, \"do\": \"start\"}\n");
    const std::string args =
        "--level Tests/Melee --seconds 4 --seed 7 --report-every 1 --script '" + scriptPath_ + "'";
    std::string headless, window, err;
    ASSERT_EQ(Run("--headless " + args, headless, err), 0) << err;
    ASSERT_EQ(Run(args, window, err, "DISPLAY=" + display_ + " SDL_AUDIODRIVER=dummy SDL_RENDER_DRIVER=software"), 0)
        << err;
    ASSERT_EQ(RunnerHarness::Lines(headless).size(), 5u) << headless.substr(0, 300);
    EXPECT_EQ(window, headless);
}

TEST_F(WindowInputTest, AClickInTheLetterboxedWindowTakesTheFriendlyMinerUnderIt) {
    const std::optional<json> record = ClickAFriendlyMiner();
    ASSERT_TRUE(record);
    const json& selected = (*record)["friendly"]["unitSelected"];
    EXPECT_EQ(selected["type"], "MINER");
    const json& units = (*record)["friendly"]["units"];
    ASSERT_LT(selected["index"].get<std::size_t>(), units.size());
    EXPECT_EQ(units[selected["index"].get<std::size_t>()]["type"], "MINER");
    EXPECT_TRUE(selected["x"].is_number() && selected["y"].is_number());
    EXPECT_TRUE((*record)["enemy"]["unitSelected"].is_null());
}

TEST_F(WindowInputTest, AKeyHeldInTheWindowActsOnceInDeveloperMode) {
    ASSERT_TRUE(StartBattle("{\"_isInDevMode\": 1}"));
    X("windowfocus " + window_);
    const int gold = (*LastRecord())["friendly"]["gold"].get<int>();
    X("keydown g");
    std::this_thread::sleep_for(std::chrono::milliseconds(600));
    X("keyup g");
    const auto paid = [gold](const json& r) { return r["friendly"]["gold"].get<int>() >= gold + 500; };
    const std::optional<json> record = WaitForRecord(paid, 10);
    ASSERT_TRUE(record) << "the G key gave no gold";
    // Miners bring in a little gold too, but never another 500 in this time.
    EXPECT_LT((*record)["friendly"]["gold"].get<int>(), gold + 1000);
}

TEST_F(WindowInputTest, HeldMovementKeysMoveTheControlledUnit) {
    const std::optional<json> record = ClickAFriendlyMiner();
    ASSERT_TRUE(record);
    X("windowfocus " + window_);
    for (const auto& [key, sign] : {std::pair{"d", 1.0}, std::pair{"a", -1.0}}) {
        const json start = *LastRecord();
        const double before = start["friendly"]["unitSelected"]["x"].get<double>();
        // Held for a second of game time: a loaded machine runs the battle slower than the wall clock.
        const auto aSecondLater = [t = GameTime(start)](const json& r) { return GameTime(r) >= t + 1; };
        X(std::string("keydown ") + key);
        const std::optional<json> held = WaitForRecord(aSecondLater, 20);
        X(std::string("keyup ") + key);
        ASSERT_TRUE(held) << "the battle stopped";
        const json now = (*held)["friendly"]["unitSelected"];
        ASSERT_TRUE(now.is_object()) << "still controlled";
        EXPECT_GT((now["x"].get<double>() - before) * sign, 0.5) << key;
    }
}

// The player's road through a battle, by mouse and keys alone: the build button
// trains a sword fighter, a click takes it, D runs it forward and Space swings.
TEST_F(WindowInputTest, ABuildButtonAClickAndKeysBuildTakeRunAndAttackWithAUnit) {
    ASSERT_TRUE(StartBattle());
    // The sword fighter's button: the second of the row at the HUD's top left (docs/hud.md).
    ClickAt(kBar + kBuildRizuvureva[0], kBuildRizuvureva[1]);
    const auto fighterOf = [](const json& record) -> const json* {
        for (const json& unit : record["friendly"]["units"])
            if (unit["type"] == "RIZUVUREVA") return &unit;
        return nullptr;
    };
    std::optional<json> built = WaitForRecord([&](const json& r) { return fighterOf(r) != nullptr; }, 40);
    ASSERT_TRUE(built) << "the build button trained no sword fighter: " << LastRecord()->dump();

    const auto taken = [](const json& r) {
        const json& selected = r["friendly"]["unitSelected"];
        return selected.is_object() && selected["type"] == "RIZUVUREVA";
    };
    std::optional<json> selected;
    for (int attempt = 0; attempt < 5 && !selected; ++attempt) {
        const json record = *LastRecord();  // the fighter walks to its place: click where it is now
        const auto [x, y] = WindowPoint(record, *fighterOf(record));
        ClickAt(x, y);
        selected = WaitForRecord(taken, 2);
    }
    ASSERT_TRUE(selected) << "no click took the sword fighter: " << LastRecord()->dump();

    X("windowfocus " + window_);
    const double before = (*LastRecord())["friendly"]["unitSelected"]["x"].get<double>();
    X("keydown d");
    std::this_thread::sleep_for(std::chrono::seconds(1));
    X("keyup d");
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    const json ran = (*LastRecord())["friendly"]["unitSelected"];
    ASSERT_TRUE(ran.is_object()) << "still controlled";
    EXPECT_GT(ran["x"].get<double>() - before, 0.5);

    X("keydown space");
    const auto swinging = [](const json& r) {
        const json& selected = r["friendly"]["unitSelected"];
        return selected.is_object() && selected["attacking"] == true;
    };
    const std::optional<json> attacked = WaitForRecord(swinging, 5);
    X("keyup space");
    EXPECT_TRUE(attacked) << "Space swung no sword: " << LastRecord()->dump();
}

}  // namespace
}  // namespace quendar::testing

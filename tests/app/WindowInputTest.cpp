// The program in its window, driven by real X input: a virtual screen of the
// test's own (so no other test's window or pointer gets in the way), the game
// opened on a level with friendly starting units, and xdotool's mouse and
// keys, as a player's would arrive. The runner's records on standard output
// say what happened.
#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <utility>
#include <vector>
#include <unistd.h>

#include <nlohmann/json.hpp>

#include "menus/GameSetup.h"
#include "platform/core/ComponentRegistry.h"
#include "tests/app/ProgramRun.h"
#include "tests/app/RunnerHarness.h"

namespace quendar::testing {
namespace {

using json = nlohmann::ordered_json;
using Clock = std::chrono::steady_clock;

// The window is made 1600x720: the game's 1280x720 picture sits 160 pixels in, between two bars.
constexpr int kWindowWidth = 1600, kWindowHeight = 720, kBar = 160;
constexpr double kPicture[2] = {1280, 720};
// How far inside the picture a unit must stand to be clicked: a walking miner moves between record and click.
constexpr int kMargin = 40;
// The centre of the sword fighter's build button in the 1280x720 picture.
constexpr int kBuildRizuvureva[2] = {148, 60};

std::string Output(const std::string& command) {
    std::string text;
    if (FILE* pipe = ::popen(command.c_str(), "r")) {
        char buffer[256];
        while (std::fgets(buffer, sizeof buffer, pipe)) text += buffer;
        ::pclose(pipe);
    }
    return text;
}

bool Installed(const std::string& program) { return !Output("command -v " + program).empty(); }

void Stop(pid_t& child) {
    if (child <= 0) return;
    ::kill(child, SIGTERM);
    ::waitpid(child, nullptr, 0);
    child = -1;
}

class WindowInputTest : public ProgramRun {
protected:
    void SetUp() override {
        ProgramRun::SetUp();
        if (IsSkipped()) return;
        if (!Installed("Xvfb") || !Installed("xdotool")) GTEST_SKIP() << "needs Xvfb and xdotool (scripts/test installs them)";
        ASSERT_TRUE(StartScreen());
    }
    void TearDown() override {
        Stop(game_);
        Stop(screen_);
        for (const std::string& path : {recordsPath_, scriptPath_, prefsPath_})
            if (!path.empty()) std::filesystem::remove(path);
    }

    // An Xvfb of our own; it names its display on a pipe once it listens.
    bool StartScreen() {
        int pipeEnds[2];
        if (::pipe(pipeEnds) != 0) return false;
        screen_ = ::fork();
        if (screen_ == 0) {
            ::close(pipeEnds[0]);
            std::freopen("/dev/null", "w", stderr);
            const std::string fd = std::to_string(pipeEnds[1]);
            ::execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "1600x900x24", "-nolisten", "tcp",
                     static_cast<char*>(nullptr));
            ::_exit(127);
        }
        ::close(pipeEnds[1]);
        std::string number;
        char c;
        while (::read(pipeEnds[0], &c, 1) == 1 && c != '\n') number += c;
        ::close(pipeEnds[0]);
        display_ = ":" + number;
        return !number.empty();
    }

    // The game on the test level, its records every 0.1 s in a file; prefs, when given, is its --prefs text.
    void StartGame(const std::string& prefs = {}) {
        recordsPath_ = TempPath("window-records.txt");
        scriptPath_ = WriteFile("window-script.jsonl", "{\"at\": 0, \"do\": \"start\"}\n");
        std::vector<std::string> args = {binary_,         "--level",  "Tests/TestLevel", "--seconds",
                                         "120",           "--report-every", "0.1",       "--script", scriptPath_};
        if (!prefs.empty()) {
            prefsPath_ = WriteFile("window-prefs.json", prefs);
            args.insert(args.end(), {"--prefs", prefsPath_});
        }
        game_ = ::fork();
        if (game_ == 0) {
            ::setenv("DISPLAY", display_.c_str(), 1);
            ::setenv("SDL_AUDIODRIVER", "dummy", 1);
            ::setenv("SDL_RENDER_DRIVER", "software", 1);
            std::freopen(recordsPath_.c_str(), "w", stdout);
            std::freopen("/dev/null", "w", stderr);
            std::vector<char*> argv;
            for (std::string& arg : args) argv.push_back(arg.data());
            argv.push_back(nullptr);
            ::execv(binary_.c_str(), argv.data());
            ::_exit(127);
        }
    }

    std::string X(const std::string& arguments) { return Output("DISPLAY=" + display_ + " xdotool " + arguments); }

    // The game's window, placed at the screen's corner and made wider than the picture.
    bool FindAndWidenWindow() {
        // A sanitised build on a loaded machine takes its time to load the game's content.
        for (const auto until = Clock::now() + std::chrono::seconds(90); Clock::now() < until;) {
            std::istringstream ids(X("search --name '^Quendar$' 2>/dev/null"));
            if (ids >> window_) {
                X("windowmove " + window_ + " 0 0");
                X("windowsize " + window_ + " " + std::to_string(kWindowWidth) + " " + std::to_string(kWindowHeight));
                std::this_thread::sleep_for(std::chrono::milliseconds(500));
                return true;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        }
        return false;
    }

    // The newest whole record, or none.
    std::optional<json> LastRecord() {
        std::optional<json> last;
        std::istringstream lines(ReadFile(recordsPath_));
        for (std::string line; std::getline(lines, line);) {
            json record = json::parse(line, nullptr, false);
            if (record.is_object()) last = std::move(record);
        }
        return last;
    }

    // Waits for a record that passes the test; none after the time is up.
    template <class Test>
    std::optional<json> WaitForRecord(Test test, int seconds) {
        for (const auto until = Clock::now() + std::chrono::seconds(seconds); Clock::now() < until;) {
            if (std::optional<json> record = LastRecord(); record && test(*record)) return record;
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        return std::nullopt;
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
        X("mousemove --window " + window_ + " " + std::to_string(x) + " " + std::to_string(y) + " click 1");
        const auto taken = [](const json& r) { return r["friendly"]["unitSelected"].is_object(); };
        std::optional<json> selected = WaitForRecord(taken, 10);
        if (!selected) ADD_FAILURE() << "the click took no unit; last record: " << LastRecord()->dump();
        return selected;
    }

    pid_t screen_ = -1, game_ = -1;
    std::string display_, window_, recordsPath_, scriptPath_, prefsPath_;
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
    X("mousemove --window " + window_ + " " + std::to_string(kBar + kBuildRizuvureva[0]) + " " +
      std::to_string(kBuildRizuvureva[1]) + " click 1");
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
        X("mousemove --window " + window_ + " " + std::to_string(x) + " " + std::to_string(y) + " click 1");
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

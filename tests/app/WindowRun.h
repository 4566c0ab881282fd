#pragma once
// The program in its window, driven by real X input: a virtual screen of the
// test's own (so no other test's window or pointer gets in the way) and
// xdotool's mouse and keys, as a player's would arrive. The runner's records,
// written to a file from standard output, say what happened and, in a run from
// the first scene, where the buttons are to click.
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

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "tests/app/ProgramRun.h"

namespace quendar::testing {

class WindowRun : public ProgramRun {
protected:
    using json = nlohmann::ordered_json;
    using Clock = std::chrono::steady_clock;

    // The window is made 1600x720: the game's 1280x720 picture sits 160 pixels in, between two bars.
    static constexpr int kWindowWidth = 1600, kWindowHeight = 720, kBar = 160;
    static constexpr double kPicture[2] = {1280, 720};
    // The longest a step may take on a loaded machine (a sanitised build loads scenes slowly).
    static constexpr int kStepSeconds = 60;
    // Clicks on a button before the step gives up: a click during a scene's fade may land on its cover.
    static constexpr int kClicks = 3;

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

    static std::string Output(const std::string& command) {
        std::string text;
        if (FILE* pipe = ::popen(command.c_str(), "r")) {
            char buffer[256];
            while (std::fgets(buffer, sizeof buffer, pipe)) text += buffer;
            ::pclose(pipe);
        }
        return text;
    }

    static bool Installed(const std::string& program) { return !Output("command -v " + program).empty(); }

    static void Stop(pid_t& child) {
        if (child <= 0) return;
        ::kill(child, SIGTERM);
        ::waitpid(child, nullptr, 0);
        child = -1;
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

    // The game in the window with these arguments, its records in a file; prefs, when given, is its --prefs text.
    void StartGame(std::vector<std::string> args, const std::string& prefs = {}) {
        recordsPath_ = TempPath("window-records.txt");
        args.insert(args.begin(), binary_);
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

    // A left click at that point of the window, in window pixels.
    void ClickAt(int x, int y) {
        X("mousemove --window " + window_ + " " + std::to_string(x) + " " + std::to_string(y) + " click 1");
    }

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

    // The battle's start scroll, closed as a player does, with Space: the first record of the
    // battle under way; none when it never starts.
    std::optional<json> CloseStartScroll() {
        const auto scrollUp = [](const json& r) { return r["scene"] == "Game" && r["level"].is_object(); };
        if (!WaitForRecord(scrollUp, kStepSeconds)) return std::nullopt;
        X("windowfocus " + window_);
        X("keydown space");
        const std::optional<json> started = WaitForRecord([](const json& r) { return r["hasStarted"] == true; }, 20);
        X("keyup space");
        return started;
    }

    pid_t screen_ = -1, game_ = -1;
    std::string display_, window_, recordsPath_, scriptPath_, prefsPath_;
};

}  // namespace quendar::testing

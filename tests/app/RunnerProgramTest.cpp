/*
 * Runs the built program as a separate process and checks its exit code, its output and the files
 * it leaves. Most tests write their input to temporary paths, start the program through the
 * fixture's Run and read stdout back as JSON records with RunnerHarness::Lines. Refused input is
 * expected to give code 2, output that cannot be written code 1, and a finished run 0. The
 * stop-signal test forks and executes the binary itself, since it needs the child's process id
 * while the run is still going. Temporary files are removed by the tests once they have been read.
 */
#include <gtest/gtest.h>

#include <array>
#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <thread>
#include <sys/wait.h>
#include <unistd.h>

#include "tests/app/ProgramRun.h"
#include "tests/app/RunnerHarness.h"

namespace quendar::testing {
namespace {

using json = nlohmann::ordered_json;
namespace fs = std::filesystem;

class RunnerProgramTest : public ProgramRun {};

TEST_F(RunnerProgramTest, BadScriptsAndPreferencesAreRefusedWithCodeTwo) {
    const std::string folder = TempPath("folder");
    fs::create_directories(folder);
    struct Case {
        std::string flag, text, named;
    };
    // Each row gives the flag, the file's text and the fragment expected in the refusal. The
    // numbers sit past a limit: 1e400 is too large for a double, and 9223372036854775808 is one
    // more than a signed 64-bit integer holds.
    const Case cases[] = {
        {"--script", "{\"at\": 1, \"do\": \"start\"}\nnot json\n", "line 2: not a JSON object: \"not json\""},
        {"--script", std::string(1 << 20, '\x01') + "\n", "\"\\x01\\x01"},
        {"--script", "{\"at\": 1e400, \"do\": \"start\"}\n", "line 1"},
        {"--script", "{\"at\": 86401, \"do\": \"start\"}\n", "line 1: needs \"at\""},
        {"--script", "{\"at\": 1, \"do\": \"damage\", \"target\": \"enemyStatue\", \"amount\": 1e9}\n", "amount"},
        {"--script", "{\"at\": 1, \"do\": \"kill\", \"team\": \"enemy\", \"index\": 1.5}\n", "index"},
        {"--prefs", "[1, 2]", "not a JSON object"},
        {"--prefs", "{\"a\": true}", "\"a\" is not a number or a string"},
        {"--prefs", "{\"big\": 9223372036854775808}", "\"big\" is a whole number outside"},
        {"--prefs", "{\"far\": 1e300}", "\"far\" is a number outside"},
        {"--prefs", "{\"cut\": ", "not a JSON object"},
    };
    for (const Case& c : cases) {
        const std::string path = WriteFile("input.json", c.text);
        std::string out, err;
        const int code = Run("--headless --level Tests/TestLevel --seconds 1 " + c.flag + " '" + path + "'", out, err);
        ExpectRefused(code, out, err, c.named);
        fs::remove(path);
    }
    // A folder exists but cannot be read as a file, and the other path does not exist; both must
    // give the same message.
    for (const std::string flag : {"--script", "--prefs"}) {
        for (const std::string& path : {folder, TempPath("missing")}) {
            std::string out, err;
            ExpectRefused(Run("--headless --level Tests/TestLevel " + flag + " '" + path + "'", out, err), out, err,
                          "cannot read");
        }
    }
    fs::remove_all(folder);
}

TEST_F(RunnerProgramTest, LevelsOutsideTheLevelsFolderOrBrokenAreRefusedWithCodeTwo) {
    // A content folder of broken levels, one a link that leads out of it.
    const std::string content = TempPath("content");
    fs::create_directories(content + "/Levels");
    std::ofstream(content + "/Levels/Cut.json") << "{\"name\": \"Cut\", \"compo";
    // Opening the stream and dropping it at once leaves a file of zero bytes.
    std::ofstream(content + "/Levels/Empty.json");
    std::ofstream(content + "/Levels/Bare.json") << "{\"name\": \"Bare\"}";
    // A Level the engine would refuse to build: a child of the wrong shape.
    std::ofstream(content + "/Levels/Misshapen.json")
        << "{\"components\": [{\"type\": \"Level\"}], \"children\": [{\"name\": \"Field\", \"children\": [1]}]}";
    std::ofstream(content + "/Outside.json") << "{\"components\": [{\"type\": \"Level\"}]}";
    // The link's name lies inside Levels while its target lies outside, so checking the name alone
    // would let it through. The target has a Level component, so its content is not the plain
    // reason for a refusal.
    fs::create_symlink(content + "/Outside.json", content + "/Levels/Link.json");
    const std::string env = "QUENDAR_CONTENT='" + content + "'";
    // A real level named by its absolute path: it must be refused for how it is named, though the
    // file itself exists.
    const std::string shipped = std::string(QUENDAR_SOURCE_DIR) + "/content/Levels/Level2";
    // Each pair is a level name and the environment setting for the run; an empty setting leaves
    // the content folder as it is by default.
    const std::array<std::pair<std::string, std::string>, 12> cases = {{
        {"NoSuchPlace", ""},
        {"../Outside", env},
        {"Levels/../Outside", env},
        {"./Cut", env},
        {"Link", env},
        {shipped, ""},
        {"/etc/hostname", ""},
        {std::string(5000, 'L'), ""},
        {"Cut", env},
        {"Empty", env},
        {"Bare", env},
        {"Misshapen", env},
    }};
    for (const auto& [level, setting] : cases) {
        std::string out, err;
        const int code = Run("--headless --seconds 1 --level '" + level + "'", out, err, setting);
        // Looks for at most the first 80 characters, which matters for the name of 5000.
        ExpectRefused(code, out, err, level.substr(0, 80));
    }
    std::string out, err;
    ExpectRefused(Run("--headless --level Level2", out, err, "QUENDAR_CONTENT=/nonexistent/content"), out, err,
                  "content folder");
    fs::remove_all(content);
}

TEST_F(RunnerProgramTest, ARivalNeedsATournamentLevel) {
    // A campaign level has no place for a rival: it would play as if none were asked for.
    std::string out, err;
    ExpectRefused(Run("--headless --seconds 1 --level Level2 --rival GAMER", out, err), out, err, "tournament level");
    // The same option on a tournament level succeeds, so the refusal above depends on the level
    // and not on the rival's name.
    EXPECT_EQ(Run("--headless --seconds 1 --level Tournament/Meadow --rival GAMER", out, err), 0) << err;
}

TEST_F(RunnerProgramTest, AScreenshotThatCannotBeWrittenIsCodeOne) {
    std::string out, err;
    EXPECT_EQ(Run("--headless --level Tests/TestLevel --screenshot /nonexistent/folder/shot.png --at 0.5", out, err), 1);
    EXPECT_NE(err.find("cannot write the screenshot"), std::string::npos) << err;
    // The failed screenshot does not cost the run its record: one is still printed.
    EXPECT_EQ(RunnerHarness::Lines(out).size(), 1u);
}

TEST_F(RunnerProgramTest, AScreenshotIsTakenAndTheRunEndsWithItsRecord) {
    const std::string png = TempPath("shot.png");
    std::string out, err;
    ASSERT_EQ(Run("--headless --level Level2 --screenshot '" + png + "' --at 1", out, err), 0) << err;
    // PNG files begin with these eight bytes.
    EXPECT_EQ(ReadFile(png).substr(0, 8), std::string("\x89PNG\r\n\x1a\n", 8));
    fs::remove(png);
    const auto lines = RunnerHarness::Lines(out);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0]["level"]["name"], "Level2");
    // No script starts the battle, so the level's time stays at 0 although the run goes on to 1 s.
    EXPECT_NEAR(lines[0]["level"]["time"].get<double>(), 0, 1e-9);  // still waiting for the scroll
}

TEST_F(RunnerProgramTest, TheSameSeedAndScriptGiveTheSameBattle) {
    const std::string script = WriteFile("same.jsonl", "{\"at\": 0.5, \"do\": \"start\"}\n");
    std::string first, second, err;
    const std::string args = "--headless --level Level2 --seconds 8 --seed 5 --report-every 4 --script '" + script + "'";
    ASSERT_EQ(Run(args, first, err), 0) << err;
    ASSERT_EQ(Run(args, second, err), 0) << err;
    // Both runs read this file, so it can go only after the second.
    fs::remove(script);
    EXPECT_EQ(first, second);
    // One record at the start, one at 4 s and one at 8 s.
    EXPECT_EQ(RunnerHarness::Lines(first).size(), 3u);
}

TEST_F(RunnerProgramTest, PreferencesGoInAndWhatTheBattleSavedComesOut) {
    // The total is 2 to the power 32, one more than 32 unsigned bits hold, so a narrowed value
    // would show. The escaped letter in the name must come back as the same character.
    const std::string in = WriteFile("prefs-in.json", "{\"count\": -7, \"total\": 4294967296, \"ratio\": 0.5, \"name\": \"Quen\\u00e9\"}");
    const std::string outPath = TempPath("prefs-out.json");
    // On the test level the enemy statue comes after the side's two starting miners.
    const std::string script = WriteFile("win.jsonl",
                                         "{\"at\": 0, \"do\": \"start\"}\n"
                                         "{\"at\": 0.5, \"do\": \"kill\", \"team\": \"enemy\", \"index\": 2}\n"
                                         "{\"at\": 0.5, \"do\": \"continue\"}\n");
    std::string out, err;
    ASSERT_EQ(Run("--headless --level Tests/TestLevel --seconds 10 --script '" + script + "' --prefs '" + in +
                      "' --prefs-out '" + outPath + "'",
                  out, err),
              0)
        << err;
    const json prefs = json::parse(ReadFile(outPath));
    EXPECT_EQ(prefs["count"], -7);
    EXPECT_EQ(prefs["total"], 4294967296);  // 64-bit values come back whole
    EXPECT_EQ(prefs["ratio"], 0.5);
    EXPECT_EQ(prefs["name"], "Quen\u00e9");
    ASSERT_TRUE(prefs.contains("campaign0")) << prefs.dump();
    // The campaign is stored as a string that itself holds JSON, hence the second parse.
    EXPECT_EQ(json::parse(prefs["campaign0"].get<std::string>())["level"], 2);
    EXPECT_EQ(RunnerHarness::Lines(out).back()["nextScene"], "Armory");  // with the win's points to spend
    for (const std::string& path : {in, outPath, script}) fs::remove(path);
}

TEST_F(RunnerProgramTest, PreferencesThatCannotBeWrittenAreCodeOne) {
    std::string out, err;
    EXPECT_EQ(Run("--headless --level Tests/TestLevel --seconds 0.1 --prefs-out /nonexistent/folder/p.json", out, err), 1);
    EXPECT_NE(err.find("cannot write the preferences"), std::string::npos) << err;
    // The battle itself ran, so its record is printed even though the exit code is 1.
    EXPECT_EQ(RunnerHarness::Lines(out).size(), 1u);
}

TEST_F(RunnerProgramTest, AStopSignalEndsTheRunAtAFrameWithItsRecordAndNoStoreLeft) {
    for (const int signal : {SIGTERM, SIGINT}) {
        const std::string outPath = TempPath("stopped.txt");
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        // The redirections are made before execl because open standard streams carry over to the
        // new program. _exit is reached only if execl fails, and it ends the child without running
        // the test process's exit handlers.
        if (child == 0) {
            std::freopen(outPath.c_str(), "w", stdout);
            std::freopen("/dev/null", "w", stderr);
            ::execl(binary_.c_str(), binary_.c_str(), "--headless", "--level", "Tests/TestLevel", "--seconds", "86400",
                    "--report-every", "1", static_cast<char*>(nullptr));
            ::_exit(127);
        }
        // Once the first report is out the run is in its frames.
        for (int wait = 0; wait < 600 && ReadFile(outPath).empty(); ++wait)
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        // execl keeps the process id, so the id fork returned is also the one in the store's file
        // name.
        const std::string store =
            (fs::temp_directory_path() / ("quendar-runner-" + std::to_string(child) + ".db")).string();
        // Seeing the store now gives meaning to the later check that it is gone.
        EXPECT_TRUE(fs::exists(store));
        ::kill(child, signal);
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        // The program must exit by itself; a process killed outright by the signal would fail
        // here.
        ASSERT_TRUE(WIFEXITED(status));
        // SIGTERM is 15 and gives 143; SIGINT is 2 and gives 130.
        EXPECT_EQ(WEXITSTATUS(status), 128 + signal);
        const auto lines = RunnerHarness::Lines(ReadFile(outPath));
        // One report was awaited before the signal, and the stopped run must add its closing
        // record.
        ASSERT_GE(lines.size(), 2u);
        EXPECT_EQ(lines.back()["scene"], "Game");
        EXPECT_FALSE(fs::exists(store)) << store;
        fs::remove(outPath);
    }
}

}  // namespace
}  // namespace quendar::testing

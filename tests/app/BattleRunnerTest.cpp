#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <sys/wait.h>
#include <unistd.h>

#include "app/BattleRunner.h"
#include "app/RunnerScript.h"
#include "hud/Hud.h"
#include "tests/app/RunnerHarness.h"
#include "tests/battle/BattleFixture.h"

namespace quendar::testing {
namespace {

using json = nlohmann::ordered_json;
namespace fs = std::filesystem;

std::string TempPath(const std::string& name) {
    return (fs::temp_directory_path() / ("quendar-runner-test-" + std::to_string(::getpid()) + "-" + name)).string();
}

std::string WriteScript(const std::string& name, const std::string& text) {
    const std::string path = TempPath(name);
    std::ofstream(path) << text;
    return path;
}


TEST(RunnerScript, ChecksEveryLineBeforeTheRun) {
    BattleRunner::RegisterCommands();
    const std::pair<const char*, const char*> bad[] = {
        {"{\"at\": 1, \"do\": \"start\"}\n{\"at\": 2, \"do\": \"win\"\n", "line 2"},
        {"{\"at\": 1, \"do\": \"start\"}\n\n{\"at\": 2, \"do\": \"fly\"}\n", "line 3: unknown command \"fly\""},
        {"{\"do\": \"start\"}\n", "line 1"},
        {"{\"at\": -1, \"do\": \"start\"}\n", "line 1"},
        {"[1, 2]\n", "line 1"},
        {"{\"at\": 1}\n", "line 1"},
    };
    for (const auto& [text, message] : bad) {
        std::string error;
        EXPECT_FALSE(RunnerScript::Parse(text, error)) << text;
        EXPECT_NE(error.find(message), std::string::npos) << error;
    }
    std::string error;
    auto script = RunnerScript::Parse("{\"at\": 2, \"do\": \"win\"}\n{\"at\": 0.5, \"do\": \"start\"}\n", error);
    ASSERT_TRUE(script) << error;
    EXPECT_EQ(script->Size(), 2u);
}

TEST(RunnerScript, CommandChecksRefuseTheirLines) {
    RunnerScript::RegisterCommand(
        "probe", [](const json&, platform::Engine&) {},
        [](const json& line) { return line.contains("unit") ? "" : "needs \"unit\""; });
    std::string error;
    EXPECT_FALSE(RunnerScript::Parse("{\"at\": 0, \"do\": \"probe\"}", error));
    EXPECT_NE(error.find("line 1: probe: needs \"unit\""), std::string::npos) << error;
    EXPECT_TRUE(RunnerScript::Parse("{\"at\": 0, \"do\": \"probe\", \"unit\": \"MINER\"}", error));
}

class BattleRunnerTest : public BattleFixture {
protected:
    // Runs as the program does headless, and returns the printed lines.
    std::vector<json> Run(ProgramOptions options) { return RunnerHarness::Run(*engine, std::move(options)); }
};

TEST_F(BattleRunnerTest, StartsOnTheScriptsWordAndReportsTheBattle) {
    ProgramOptions options;
    options.level = "Levels/Tests/TestLevel";
    options.seconds = 6;
    options.reportEvery = 0.5;
    options.scriptPath = WriteScript("start.jsonl", "{\"at\": 1, \"do\": \"start\"}\n{\"at\": 4.5, \"do\": \"win\"}\n");
    const auto lines = Run(options);
    fs::remove(options.scriptPath);
    ASSERT_EQ(lines.size(), 13u);
    const json& before = lines[0];
    EXPECT_EQ(before["scene"], "Game");
    EXPECT_EQ(before["hasStarted"], false);
    EXPECT_EQ(before["level"]["levelType"], "STANDARD");
    EXPECT_EQ(before["level"]["time"], 0);
    EXPECT_EQ(before["friendly"]["gold"], 500);
    EXPECT_EQ(before["friendly"]["stance"], "DEFEND");
    EXPECT_EQ(before["enemy"]["stance"], "ATTACK");
    EXPECT_TRUE(before["winner"].is_null());
    EXPECT_FALSE(before.contains("nextScene"));
    EXPECT_EQ(lines[3]["hasStarted"], true);
    EXPECT_NEAR(lines[3]["level"]["time"].get<double>(), 1, 0.05);
    const json& last = lines.back();
    EXPECT_EQ(last["hasEnded"], true);
    EXPECT_EQ(last["winner"], "friendly");
    const std::vector<std::string> keys = {"friendly", "enemy", "level", "scene", "hasStarted", "hasEnded", "winner"};
    std::vector<std::string> found;
    for (auto it = last.begin(); it != last.end(); ++it) found.push_back(it.key());
    EXPECT_EQ(found, keys);
    for (const json& unit : last["friendly"]["units"]) {
        EXPECT_TRUE(unit.contains("x") && unit.contains("y") && unit.contains("health"));
        EXPECT_TRUE(unit["type"].is_string());
    }
}

TEST_F(BattleRunnerTest, LeavingTheBattleEndsTheRunWithTheNextScene) {
    // A command of a later kind, added through the registry.
    RunnerScript::RegisterCommand("quit", [](const json&, platform::Engine& engine) { GameController::Instance(engine)->Quit(); });
    ProgramOptions options;
    options.level = "Tests/TestLevel";
    options.seconds = 20;
    options.scriptPath = WriteScript(
        "quit.jsonl", "{\"at\": 0.5, \"do\": \"start\"}\n{\"at\": 1, \"do\": \"win\"}\n{\"at\": 4.5, \"do\": \"quit\"}\n");
    const auto lines = Run(options);
    fs::remove(options.scriptPath);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0]["winner"], "friendly");
    EXPECT_EQ(lines[0]["nextScene"], "Map");
    EXPECT_LT(engine->clock().UnscaledTime(), 5);
}

TEST_F(BattleRunnerTest, PauseAndBackKeepTheBattleWaiting) {
    ProgramOptions options;
    options.level = "Tests/TestLevel";
    options.seconds = 3;
    options.scriptPath = WriteScript(
        "pause.jsonl", "{\"at\": 0.5, \"do\": \"pause\"}\n{\"at\": 1, \"do\": \"back\"}\n{\"at\": 2, \"do\": \"back\"}\n");
    Run(options);
    fs::remove(options.scriptPath);
    // Paused, resumed, paused again: never started, and the pause menu is up.
    EXPECT_FALSE(controller().HasStarted());
    EXPECT_TRUE(Hud::Instance(*engine)->pauseMenu->activeInHierarchy());
    EXPECT_EQ(engine->clock().TimeScale(), 0);
}

class BattleRunnerProgramTest : public ::testing::Test {
protected:
    void SetUp() override {
        const char* bin = std::getenv("QUENDAR_BIN");
        if (!bin) GTEST_SKIP() << "QUENDAR_BIN is not set";
        binary_ = bin;
    }
    // Runs the program; returns its exit code and fills its standard output and error.
    int Run(const std::string& args, std::string& out, std::string& err) {
        const std::string outPath = TempPath("out.txt"), errPath = TempPath("err.txt");
        const std::string command = "'" + binary_ + "' " + args + " > '" + outPath + "' 2> '" + errPath + "'";
        const int status = std::system(command.c_str());
        std::stringstream o, e;
        o << std::ifstream(outPath).rdbuf();
        e << std::ifstream(errPath).rdbuf();
        out = o.str();
        err = e.str();
        fs::remove(outPath);
        fs::remove(errPath);
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    std::string binary_;
};

TEST_F(BattleRunnerProgramTest, ABadScriptStopsTheRunWithCodeTwo) {
    const std::string script = WriteScript("bad.jsonl", "{\"at\": 1, \"do\": \"start\"}\nnot json\n");
    std::string out, err;
    EXPECT_EQ(Run("--headless --level Tests/TestLevel --seconds 5 --script '" + script + "'", out, err), 2);
    fs::remove(script);
    EXPECT_NE(err.find("line 2"), std::string::npos) << err;
    EXPECT_TRUE(out.empty()) << out;
}

TEST_F(BattleRunnerProgramTest, AnUnknownLevelIsNamedAndTheTestLevelPlays) {
    std::string out, err;
    ASSERT_EQ(Run("--headless --level NoSuchPlace --seconds 1 --seed 3", out, err), 0) << err;
    EXPECT_NE(err.find("NoSuchPlace"), std::string::npos) << err;
    const auto lines = RunnerHarness::Lines(out);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0]["scene"], "Game");
    EXPECT_EQ(lines[0]["level"]["levelType"], "STANDARD");
}

TEST_F(BattleRunnerProgramTest, AScreenshotIsTakenAndTheRunEndsWithItsRecord) {
    const std::string png = TempPath("shot.png");
    std::string out, err;
    ASSERT_EQ(Run("--headless --level Level2 --screenshot '" + png + "' --at 1", out, err), 0) << err;
    std::ifstream in(png, std::ios::binary);
    std::array<char, 8> signature{};
    in.read(signature.data(), 8);
    EXPECT_EQ(std::string(signature.data(), 8), std::string("\x89PNG\r\n\x1a\n", 8));
    fs::remove(png);
    const auto lines = RunnerHarness::Lines(out);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NEAR(lines[0]["level"]["time"].get<double>(), 0, 1e-9);  // still waiting for the scroll
}

TEST_F(BattleRunnerProgramTest, TheSameSeedAndScriptGiveTheSameBattle) {
    const std::string script = WriteScript("same.jsonl", "{\"at\": 0.5, \"do\": \"start\"}\n");
    std::string first, second, err;
    const std::string args = "--headless --level Level2 --seconds 8 --seed 5 --report-every 4 --script '" + script + "'";
    ASSERT_EQ(Run(args, first, err), 0) << err;
    ASSERT_EQ(Run(args, second, err), 0) << err;
    fs::remove(script);
    EXPECT_EQ(first, second);
    EXPECT_EQ(RunnerHarness::Lines(first).size(), 3u);
}

}  // namespace
}  // namespace quendar::testing

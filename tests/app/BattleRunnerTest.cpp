/*
 * Checks that battle scripts are refused or accepted as a whole, then plays accepted ones headless
 * and reads the outcome. A script holds one JSON object per line, with a time in "at" and a
 * command name in "do". Parsing looks the name up among the registered commands, so a command has
 * to be registered before a script that uses it is parsed. The battle tests pass options and a
 * script to the runner, which returns its reports as JSON records, and some then look at the
 * engine the fixture still holds.
 */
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
#include "platform/core/Log.h"
#include "platform/store/PreferenceStore.h"
#include "platform/store/Preferences.h"
#include "tests/app/RunnerHarness.h"
#include "tests/battle/BattleFixture.h"

namespace quendar::testing {
namespace {

using json = nlohmann::ordered_json;
namespace fs = std::filesystem;

// The process id keeps test processes running side by side from sharing a file. Within one process
// the names themselves have to differ.
std::string TempPath(const std::string& name) {
    return (fs::temp_directory_path() / ("quendar-runner-test-" + std::to_string(::getpid()) + "-" + name)).string();
}

// The unnamed stream is destroyed at the end of its statement, so the text is flushed and the file
// closed before the path is returned. The caller removes the file.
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
    // The later step comes first here: lines need not be in time order to be accepted.
    auto script = RunnerScript::Parse("{\"at\": 2, \"do\": \"win\"}\n{\"at\": 0.5, \"do\": \"start\"}\n", error);
    ASSERT_TRUE(script) << error;
    EXPECT_EQ(script->Size(), 2u);
}

TEST(RunnerScript, CommandChecksRefuseTheirLines) {
    // The last function is the check run while parsing. An empty string accepts the line, and
    // other text is the reason, reported after the line number and command name. The command
    // itself can be empty because nothing is run here.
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
    // The "Levels/" prefix is optional: the report below names the level without it, and the other
    // tests leave it out.
    options.level = "Levels/Tests/TestLevel";
    options.seconds = 6;
    options.reportEvery = 0.5;
    options.scriptPath = WriteScript("start.jsonl", "{\"at\": 1, \"do\": \"start\"}\n{\"at\": 4.5, \"do\": \"win\"}\n");
    const auto lines = Run(options);
    fs::remove(options.scriptPath);
    // Six seconds at a record each half second make 12 intervals, so 13 records counting the
    // first.
    ASSERT_EQ(lines.size(), 13u);
    const json& before = lines[0];
    EXPECT_EQ(before["scene"], "Game");
    EXPECT_EQ(before["hasStarted"], false);
    EXPECT_EQ(before["level"]["name"], "Tests/TestLevel");
    EXPECT_EQ(before["level"]["levelType"], "STANDARD");
    EXPECT_EQ(before["level"]["time"], 0);
    EXPECT_EQ(before["friendly"]["gold"], 500);
    EXPECT_EQ(before["friendly"]["stance"], "DEFEND");
    EXPECT_EQ(before["enemy"]["stance"], "ATTACK");
    // An undecided battle reports its winner as null, while the next scene is left out altogether
    // until there is one.
    EXPECT_TRUE(before["winner"].is_null());
    EXPECT_FALSE(before.contains("nextScene"));
    EXPECT_EQ(lines[3]["hasStarted"], true);
    EXPECT_NEAR(lines[3]["level"]["time"].get<double>(), 1, 0.05);
    const json& last = lines.back();
    EXPECT_EQ(last["hasEnded"], true);
    EXPECT_EQ(last["winner"], "friendly");
    const std::vector<std::string> keys = {"friendly", "enemy",      "level",    "camera",
                                           "scene",    "hasStarted", "hasEnded", "winner"};
    std::vector<std::string> found;
    // The ordered JSON type keeps keys in insertion order, so this comparison fixes the order of
    // the report's fields as well as their names.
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
    // No report interval is set, so the only record is the one made at the end.
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0]["winner"], "friendly");
    EXPECT_EQ(lines[0]["nextScene"], "Armory");  // the first level's win brings points to spend
    // The run was allowed 20 seconds. Ending before 5 shows that leaving at 4.5 stopped it, not
    // the time limit.
    EXPECT_LT(engine->clock().UnscaledTime(), 5);
}

TEST_F(BattleRunnerTest, PauseAndBackKeepTheBattleWaiting) {
    ProgramOptions options;
    options.level = "Tests/TestLevel";
    options.seconds = 3;
    // Pausing sets the time scale to 0, yet the steps at 1 and 2 must still come due and the run
    // must still end at 3. Script times and the run's length therefore have to count unscaled
    // time.
    options.scriptPath = WriteScript(
        "pause.jsonl", "{\"at\": 0.5, \"do\": \"pause\"}\n{\"at\": 1, \"do\": \"back\"}\n{\"at\": 2, \"do\": \"back\"}\n");
    Run(options);
    fs::remove(options.scriptPath);
    // Paused, resumed, paused again: never started, and the pause menu is up.
    EXPECT_FALSE(controller().HasStarted());
    EXPECT_TRUE(Hud::Instance(*engine)->pauseMenu->activeInHierarchy());
    EXPECT_EQ(engine->clock().TimeScale(), 0);
}

// A step that comes due before the battle can take it must be held, not dropped. The times used
// all lie below a sixtieth of a second (about 0.0167). Winning or losing needs no start, so those
// cases end with hasStarted still false.
TEST_F(BattleRunnerTest, StepsDueInTheFirstFramesRunOnceTheyCanApply) {
    struct Case {
        const char* script;
        bool started, ended;
        // Null stands for a battle without a winner and is compared with JSON null below.
        const char* winner;
    };
    const Case cases[] = {
        {"{\"at\": 0, \"do\": \"start\"}", true, false, nullptr},
        {"{\"at\": 0.01, \"do\": \"start\"}", true, false, nullptr},
        {"{\"at\": 0.016, \"do\": \"start\"}", true, false, nullptr},
        {"{\"at\": 0.01, \"do\": \"win\"}", false, true, "friendly"},
        {"{\"at\": 0, \"do\": \"lose\"}", false, true, "enemy"},
    };
    for (const Case& c : cases) {
        // The framework has already set the fixture up once, so each pass tears it down before
        // building a fresh one. Otherwise a battle would begin in the state the previous case
        // left. The framework's own teardown clears up after the last pass.
        TearDown();
        SetUp();
        const auto lines = RunnerHarness::Run(*engine, RunnerHarness::Options("Tests/TestLevel", 0.5), c.script);
        ASSERT_EQ(lines.size(), 1u) << c.script;
        EXPECT_EQ(lines[0]["hasStarted"], c.started) << c.script;
        EXPECT_EQ(lines[0]["hasEnded"], c.ended) << c.script;
        EXPECT_EQ(lines[0]["winner"], c.winner ? json(c.winner) : json(nullptr)) << c.script;
    }
}

TEST_F(BattleRunnerTest, ContinueWaitsForTheResultScreenAndTheWinIsSaved) {
    // The continue is due at 0.6, long before there is a result screen to leave. Had it run or
    // been dropped at that time, the checks below would fail.
    const auto lines = RunnerHarness::Run(*engine, RunnerHarness::Options("Tests/TestLevel", 10),
                                          "{\"at\": 0, \"do\": \"start\"}\n{\"at\": 0.5, \"do\": \"win\"}\n"
                                          "{\"at\": 0.6, \"do\": \"continue\"}\n");
    EXPECT_EQ(lines.back()["winner"], "friendly");
    EXPECT_EQ(lines.back()["nextScene"], "Armory");  // the first level's win brings points to spend
    // The result screen came kResultDelay after the win, and saved the campaign before the continue.
    EXPECT_GT(engine->clock().UnscaledTime(), 3.5);
    EXPECT_TRUE(platform::Preferences(*engine).HasKey("campaign0"));
}

TEST_F(BattleRunnerTest, KillingAStatueDecidesTheBattle) {
    // Indexes count from zero, so the miners are 0 and 1 and the statue is 2 on either side. The
    // side that loses its statue loses the battle.
    for (const auto& [side, winner] : {std::pair{"enemy", "friendly"}, std::pair{"friendly", "enemy"}}) {
        TearDown();
        SetUp();
        // On the test level each statue comes after its side's two starting miners.
        const auto lines = RunnerHarness::Run(*engine, RunnerHarness::Options("Tests/TestLevel", 1),
                                              "{\"at\": 0, \"do\": \"start\"}\n{\"at\": 0.5, \"do\": \"kill\", \"team\": \"" +
                                                  std::string(side) + "\", \"index\": 2}\n");
        EXPECT_EQ(lines.back()["hasEnded"], true) << side;
        EXPECT_EQ(lines.back()["winner"], winner) << side;
    }
}

TEST_F(BattleRunnerTest, StepsThatNeverRanAreWarnedOfAtTheEnd) {
    // The capture has to exist before the run, since the warnings are logged during it.
    platform::LogCapture log;
    RunnerHarness::Run(*engine, RunnerHarness::Options("Tests/TestLevel", 1),
                       "{\"at\": 0, \"do\": \"continue\"}\n{\"at\": 0.5, \"do\": \"start\"}\n"
                       "{\"at\": 5, \"do\": \"win\"}\n");
    // Steps run strictly in order, so one that cannot apply holds back those behind it. The win is
    // due at 5 in a run of 1 second, so its warning gives the time as the reason, not the wait.
    EXPECT_TRUE(log.Contains("script line 1 (\"continue\") never ran: no result screen showed")) << log.Text();
    EXPECT_TRUE(log.Contains("script line 2 (\"start\") never ran: it waited behind line 1")) << log.Text();
    EXPECT_TRUE(log.Contains("script line 3 (\"win\") never ran: the run ended before its time")) << log.Text();
    EXPECT_FALSE(controller().HasStarted());
}

}  // namespace
}  // namespace quendar::testing

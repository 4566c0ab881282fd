// Endless Undead nights through the battle runner: each run plays the night of
// the run kept in the preferences, so runs chained through --prefs-out and
// --prefs play consecutive nights; a lost night ends the run.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <unistd.h>
#include <vector>

#include "app/RunnerCommands.h"
#include "menus/GameSetup.h"
#include "platform/core/Engine.h"
#include "tests/app/RunnerHarness.h"

namespace quendar::testing {
namespace {

using json = nlohmann::ordered_json;
namespace fs = std::filesystem;

class EndlessRunnerTest : public ::testing::Test {
protected:
    // Night files run from 0 to 3 because the three-night test reads night0 and writes night1 to
    // night3; a longer chain needs this bound raised. Removing a file that a shorter test never
    // made is not an error.
    void TearDown() override {
        for (int night = 0; night <= 3; ++night) fs::remove(PrefsFile(night));
        fs::remove(StorePath());
    }
    // The process id in the name keeps test processes that run at the same time off each other's
    // files.
    static std::string TempPath(const std::string& name) {
        return (fs::temp_directory_path() / ("quendar-endless-runner-" + std::to_string(::getpid()) + "-" + name))
            .string();
    }
    static std::string PrefsFile(int night) { return TempPath("night" + std::to_string(night) + ".json"); }
    static std::string StorePath() { return TempPath("store.db"); }

    // One run of the runner on an engine of its own, as one start of the program is.
    static std::vector<json> PlayNight(const std::string& prefsIn, const std::string& prefsOut,
                                       const std::string& script) {
        // The store of the previous night goes first, so the files passed in and out are the only
        // way anything can carry over from one night to the next.
        fs::remove(StorePath());
        platform::EngineOptions engineOptions;
        engineOptions.seed = 5;
        engineOptions.preferencesPath = StorePath();
        platform::Engine engine(engineOptions);
        GameSetup::RegisterComponents();
        GameSetup::RegisterScenes(engine);
        RunnerCommands::Register();
        ProgramOptions options = RunnerHarness::Options("", 400, 0.25);
        std::string error;
        // The mode and its level come from the program's own parser, so the level's name is not
        // repeated here. Only these two fields are copied; the rest of the options stay as the
        // harness set them. The result is dereferenced unchecked, so these arguments must parse.
        const auto parsed = ProgramOptions::Parse({"--mode", "endless"}, error);
        options.mode = parsed->mode;
        options.level = parsed->level;
        options.prefsPath = prefsIn;
        options.prefsOutPath = prefsOut;
        return RunnerHarness::Run(engine, options, script);
    }
    // Starts the night, clears the field of the dead every half second until the
    // night is won, then leaves through the win screen.
    static std::string WinningScript() {
        std::string script = R"({"at": 0.5, "do": "start"})" "\n";
        // The kill steps run from 1.0 s (i = 2) to 139.5 s (i = 279), and the continue step
        // follows a second after the last. Each names index 1, so the enemy unit at index 0 is
        // never the target.
        for (int i = 2; i < 280; ++i)
            script += R"({"at": )" + std::to_string(i * 0.5) + R"(, "do": "kill", "team": "enemy", "index": 1})" "\n";
        return script + R"({"at": 140.5, "do": "continue"})" "\n";
    }
    // A missing or malformed file makes the parse throw, which fails the test instead of yielding
    // empty preferences.
    static json Prefs(const std::string& path) { return json::parse(std::ifstream(path)); }
    static int Count(const json& team, const char* type) {
        int count = 0;
        for (const json& unit : team["units"]) count += unit["type"] == type;
        return count;
    }
};

TEST_F(EndlessRunnerTest, ThreeChainedRunsPlayThreeNightsCarryingSurvivorsAndGold) {
    // An empty object stands for a player with no run stored, so the first night starts a new one.
    std::ofstream(PrefsFile(0)) << "{}";
    for (int night = 0; night < 3; ++night) {
        SCOPED_TRACE("night " + std::to_string(night + 1));
        const json before = Prefs(PrefsFile(night));
        const std::vector<json> lines = PlayNight(PrefsFile(night), PrefsFile(night + 1), WinningScript());
        // Two records are the least that let the start and the end of the night be looked at
        // separately.
        ASSERT_GE(lines.size(), 2u);
        const json& first = lines[0];  // before the scroll is closed: nothing has moved yet
        EXPECT_EQ(first["level"]["name"], "Endless Undead/EndlessUndead");
        if (night > 0) {
            // The night begins with what the last one stored.
            EXPECT_EQ(first["friendly"]["gold"], before["endlessUndead_gold"]);
            // The stored units are a JSON text inside a JSON string, hence the second parse. Only
            // the number of units is compared, not their types or health.
            EXPECT_EQ(first["friendly"]["units"].size(), json::parse(before["endlessUndead_units"].get<std::string>())["units"].size());
        } else {
            EXPECT_EQ(Count(first["friendly"], "ZIVIZUVU_RODEVED"), 1);
        }
        const json& last = lines.back();
        EXPECT_EQ(last["winner"], "friendly") << last.dump();
        EXPECT_TRUE(last["nextScene"] == "Armory" || last["nextScene"] == "Shop") << last.dump();
        const json after = Prefs(PrefsFile(night + 1));
        // The stored day counts nights won: the loop's night 0 leaves 1 and its night 2 leaves 3.
        EXPECT_EQ(after["endlessUndead_currentDay"], night + 1);
        const json survivors = json::parse(after["endlessUndead_units"].get<std::string>());
        EXPECT_GE(survivors["units"].size(), 4u) << "the four units of the first night and the statue";
        EXPECT_GT(after["endlessUndead_zombiesKilled"].get<int>(), 0);
        EXPECT_FALSE(after.contains("endlessUndead_bestDaysSurvived")) << "no run has ended";
    }
}

TEST_F(EndlessRunnerTest, ALostNightEndsTheRunAndLeavesForTheEndOfTheRun) {
    // This is the state of a run with two nights behind it, so the night played is its third. The
    // stored best of 1 is lower than what this run reaches, so the test can see it replaced by 3.
    std::ofstream(PrefsFile(0)) << R"({"endlessUndead_currentDay": 2, "endlessUndead_gold": 900,
        "endlessUndead_units": "{\"units\":[2,6],\"healthLoss\":[0,0]}", "endlessUndead_bestDaysSurvived": 1})";
    // There is no continue step, unlike in the winning script: the last record must name the next
    // scene without one.
    const std::string script = R"({"at": 0.5, "do": "start"})" "\n"
                               R"({"at": 2, "do": "damage", "target": "friendlyStatue", "amount": 1000000})" "\n";
    const std::vector<json> lines = PlayNight(PrefsFile(0), PrefsFile(1), script);
    ASSERT_FALSE(lines.empty());
    const json& last = lines.back();
    EXPECT_EQ(last["winner"], "enemy");
    EXPECT_EQ(last["nextScene"], "EndOfUndead");
    const json after = Prefs(PrefsFile(1));
    EXPECT_FALSE(after.contains("endlessUndead_currentDay")) << "a fresh run waits";
    EXPECT_FALSE(after.contains("endlessUndead_units"));
    EXPECT_EQ(after["endlessUndead_bestDaysSurvived"], 3);
    // The difficulty is expected to be present as 0, while the day and the units must be gone
    // altogether.
    EXPECT_EQ(after["endlessUndead_difficulty"], 0);
}

TEST_F(EndlessRunnerTest, TheModeIsReadFromTheCommandLineAndRefusesOtherLevelsAndDifficulties) {
    std::string error;
    const auto endless = ProgramOptions::Parse({"--mode", "endless"}, error);
    ASSERT_TRUE(endless.has_value()) << error;
    EXPECT_EQ(endless->mode, ProgramOptions::Mode::ENDLESS);
    EXPECT_EQ(endless->level, "Endless Undead/EndlessUndead");
    EXPECT_FALSE(ProgramOptions::Parse({"--mode", "endless", "--difficulty", "HARD"}, error).has_value());
    EXPECT_FALSE(ProgramOptions::Parse({"--mode", "nightly"}, error).has_value());
    EXPECT_NE(std::string(ProgramOptions::Help()).find("--mode endless"), std::string::npos);

    platform::EngineOptions engineOptions;
    engineOptions.preferencesPath = StorePath();
    platform::Engine engine(engineOptions);
    GameSetup::RegisterComponents();
    // Only the level differs from options that parsed, so the refusal below can be put down to the
    // level alone.
    ProgramOptions other = *endless;
    other.level = "Tests/TestLevel";
    std::ostringstream out;
    EXPECT_EQ(BattleRunner(engine, other, out).Prepare(), 2) << "only an Endless Undead level plays a night";
}

}  // namespace
}  // namespace quendar::testing

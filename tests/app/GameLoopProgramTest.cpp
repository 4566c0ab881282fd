// The test-lab game-loop scenario played by the program, as the harness
// launches it: --headless --scenario 1 plays a new Normal campaign through its
// twelve levels and then the missions, on a store of its own, and its results
// log shows every battle won. Also the command lines --scenario refuses.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "app/ProgramOptions.h"
#include "tests/app/ProgramRun.h"

namespace quendar::testing {
namespace {

class GameLoopProgramTest : public ProgramRun {
protected:
    static std::vector<std::string> LinesOf(const std::string& text) {
        std::vector<std::string> lines;
        std::istringstream in(text);
        for (std::string line; std::getline(in, line);) lines.push_back(line);
        return lines;
    }
    static long Count(const std::vector<std::string>& lines, const std::string& prefix) {
        return std::count_if(lines.begin(), lines.end(), [&](const std::string& l) { return l.rfind(prefix, 0) == 0; });
    }
};

// Six missions are out on this date, the sixth an arena with no statues that is lost
// unless the push starts with the battle: the scenario plays the first three, then
// released ones and ones to come, twelve in all.
TEST_F(GameLoopProgramTest, ScenarioOnePlaysTheTwelveLevelsThenTheMissionsAndSaysSoInItsResultsLog) {
    const std::string results = TempPath("results.log");
    const std::string home = TempPath("data");
    std::filesystem::create_directories(home);
    std::string out, err;
    ASSERT_EQ(Run("--headless --scenario 1 --now 2026-12-27T12:00:00 --results '" + results + "'", out, err,
                  "XDG_DATA_HOME='" + home + "'"),
              0)
        << err.substr(err.size() > 2000 ? err.size() - 2000 : 0);
    const std::vector<std::string> lines = LinesOf(ReadFile(results));
    ASSERT_GE(lines.size(), 4u);
    EXPECT_EQ(lines[0], "Launch Test: 1");
    EXPECT_EQ(lines[1], "Instantiate test: 0");
    for (int level = 1; level <= 11; ++level)
        EXPECT_EQ(std::count(lines.begin(), lines.end(), "Passed level " + std::to_string(level)), 1) << level;
    EXPECT_EQ(Count(lines, "Finished campaign"), 1);
    EXPECT_EQ(Count(lines, "Won a level"), 12 + 12);
    const auto finished = std::find(lines.begin(), lines.end(), "Finished campaign");
    std::vector<std::string> missions;
    for (auto it = finished; it != lines.end(); ++it)
        if (it->rfind("Passed mission ", 0) == 0) missions.push_back(*it);
    const std::vector<std::string> expected = {"Passed mission 1", "Passed mission 2", "Passed mission 3",
                                               "Passed mission 4", "Passed mission 6", "Passed mission 6",
                                               "Passed mission 3", "Passed mission 5", "Passed mission 5",
                                               "Passed mission 6", "Passed mission 7", "Passed mission 8"};
    EXPECT_EQ(missions, expected);
    EXPECT_EQ(Count(lines, "Failed: "), 0);
    EXPECT_EQ(lines[lines.size() - 2], "Done all tests");
    EXPECT_EQ(lines.back(), "Close Test");
    // The scenario's store was its own: nothing of the player's data folder was made or read.
    EXPECT_TRUE(std::filesystem::is_empty(home));
    std::filesystem::remove(results);
    std::filesystem::remove_all(home);
}

TEST_F(GameLoopProgramTest, WithoutAResultsFileTheLogGoesToStandardOutputAndAnUnknownNumberFailsAtOnce) {
    std::string out, err;
    EXPECT_EQ(Run("--headless --scenario 2", out, err), 1);
    EXPECT_EQ(out, "Launch Test: 2\n");
    EXPECT_NE(err.find("quendar: scenario 2: no such scenario (there are 1)\n"), std::string::npos) << err;
}

TEST_F(GameLoopProgramTest, ABadScenarioNumberOrAResultsLogWithoutAScenarioIsRefused) {
    const std::pair<const char*, const char*> cases[] = {
        {"--headless --scenario x", "--scenario needs a scenario number from 0 to 999, not"},
        {"--headless --scenario -1", "--scenario needs a scenario number"},
        {"--headless --scenario 1000", "--scenario needs a scenario number"},
        {"--headless --scenario", "--scenario needs a value"},
        {"--headless --results r.log", "--results is the results log of a --scenario"},
        {"--headless --scenario 1 --level Level1", "--scenario plays the game from its first scene"},
        {"--headless --scenario 1 --results /nonexistent-folder/r.log", "--results"},
    };
    for (const auto& [args, named] : cases) {
        std::string out, err;
        ExpectRefused(Run(args, out, err), out, err, named);
    }
}

TEST(ProgramOptions, AScenarioRunKeepsAStoreOfItsOwn) {
    std::string error;
    const std::optional<ProgramOptions> options = ProgramOptions::Parse({"--headless", "--scenario", "1"}, error);
    ASSERT_TRUE(options) << error;
    EXPECT_EQ(options->scenario, 1);
    EXPECT_TRUE(options->UsesOwnStore());
    EXPECT_FALSE(options->IsRunnerRun());
    EXPECT_TRUE(ProgramOptions::Parse({"--scenario", "0", "--records", "/tmp"}, error)) << error;
}

}  // namespace
}  // namespace quendar::testing

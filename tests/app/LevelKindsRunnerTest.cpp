// Every level kind's small test level plays in the runner from a clean start
// with nothing logged as an error.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <unistd.h>

#include "app/RunnerCommands.h"
#include "menus/GameSetup.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "tests/app/RunnerHarness.h"

namespace quendar::testing {
namespace {

class LevelKindsRunnerTest : public ::testing::TestWithParam<const char*> {};

TEST_P(LevelKindsRunnerTest, PlaysWithoutAnError) {
    // The process id and the level name are both part of the path, so kinds played at the same
    // time in separate processes do not share a preferences store.
    const std::string prefs = (std::filesystem::temp_directory_path() /
                               ("quendar-kinds-" + std::to_string(::getpid()) + "-" + GetParam() + ".db"))
                                  .string();
    platform::EngineOptions engineOptions;
    engineOptions.seed = 3;
    engineOptions.preferencesPath = prefs;
    // Declared outside the engine's block so that it outlives the engine: errors logged while the
    // engine is destroyed are counted too.
    platform::LogCapture log;
    {
        platform::Engine engine(engineOptions);
        GameSetup::RegisterComponents();
        GameSetup::RegisterScenes(engine);
        RunnerCommands::Register();
        const auto records = RunnerHarness::Run(engine, RunnerHarness::Options(std::string("Levels/Tests/") + GetParam(), 30),
                                                R"({"at": 0.5, "do": "start"})");
        // ASSERT leaves the test body on failure, which keeps back() from being called on an empty
        // list.
        ASSERT_FALSE(records.empty());
        EXPECT_EQ(records.back()["hasStarted"], true) << records.back().dump();
    }
    std::error_code ignored;
    std::filesystem::remove(prefs, ignored);
    EXPECT_EQ(log.Count(platform::LogLevel::Error), 0) << log.Text();
}

// Each name is appended to "Levels/Tests/", so SagaDefence plays Levels/Tests/SagaDefence and a
// new entry needs a level there.
INSTANTIATE_TEST_SUITE_P(EveryKind, LevelKindsRunnerTest,
                         ::testing::Values("SagaDefence", "SagaAttack", "SagaSunset", "Sandbox", "Tournament",
                                           "SuperDeathMatch", "LastAmbush", "RizuvurevaCounter"));

}  // namespace
}  // namespace quendar::testing

// Every battle the game ships, played headless from a fresh install: each
// campaign, mission and tournament level runs its first minute without an
// error or a warning in the log, and on the levels that mark the campaign's
// steps the computer beats a player who does nothing.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <optional>
#include <string>
#include <unistd.h>
#include <vector>

#include "app/RunnerCommands.h"
#include "battle/GameController.h"
#include "battle/Team.h"
#include "menus/GameSetup.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "tests/app/RunnerHarness.h"

namespace quendar::testing {
namespace {

using json = nlohmann::ordered_json;
namespace fs = std::filesystem;

constexpr const char* kStart = R"({"at": 0.5, "do": "start"})";

// The names --level takes for every shipped level: the templates under
// content/Levels/ outside the test levels' folder, in a stable order.
std::vector<std::string> ShippedLevels() {
    const fs::path root = fs::path(QUENDAR_SOURCE_DIR) / "content" / "Levels";
    std::vector<std::string> names;
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(root)) {
        const fs::path relative = fs::relative(entry.path(), root);
        if (!entry.is_regular_file() || entry.path().extension() != ".json" || *relative.begin() == "Tests") continue;
        names.push_back(relative.parent_path() / relative.stem());
    }
    std::sort(names.begin(), names.end());
    return names;
}

// A fresh engine over its own empty preference store, as on a new install.
class FreshInstall {
public:
    explicit FreshInstall(const std::string& tag)
        : prefs_((fs::temp_directory_path() / ("quendar-shipped-" + std::to_string(::getpid()) + "-" + tag + ".db"))
                     .string()) {
        platform::EngineOptions options;
        options.seed = 1;
        options.preferencesPath = prefs_;
        engine_.emplace(options);
        GameSetup::RegisterComponents();
        GameSetup::RegisterScenes(*engine_);
        RunnerCommands::Register();
    }
    ~FreshInstall() {
        engine_.reset();
        std::error_code ignored;
        fs::remove(prefs_, ignored);
    }
    platform::Engine& engine() { return *engine_; }

private:
    std::string prefs_;
    std::optional<platform::Engine> engine_;
};

bool IsTournamentLevel(const std::string& level) { return level.rfind("Tournament/", 0) == 0; }

// A tournament level is played against a rival, as the tournament hands it
// over; such a battle starts by itself, as the stand-alone archer lesson does,
// any other on the scroll's close.
ProgramOptions OptionsFor(const std::string& level, double seconds) {
    ProgramOptions options = RunnerHarness::Options(level, seconds, 5);
    options.seed = 1;
    if (IsTournamentLevel(level)) options.rival = Personality::Type::GAMER;
    return options;
}
std::string ScriptFor(const std::string& level) {
    return IsTournamentLevel(level) || level == "VuzedivoTutorial" ? "" : kStart;
}

// File-safe tag of a level name.
std::string Tag(std::string name) {
    std::replace(name.begin(), name.end(), '/', '_');
    return name;
}

class ShippedLevelTest : public ::testing::TestWithParam<std::string> {};

TEST_P(ShippedLevelTest, PlaysItsFirstMinuteWithoutAnError) {
    const std::string& level = GetParam();
    FreshInstall install(Tag(level));
    platform::LogCapture log;
    const std::vector<json> lines = RunnerHarness::Run(install.engine(), OptionsFor(level, 60), ScriptFor(level));
    ASSERT_GE(lines.size(), 2u);
    const json& early = lines[1];  // 5 s in
    EXPECT_EQ(early["level"]["name"], level);
    EXPECT_EQ(early["hasStarted"], true);
    EXPECT_GT(early["friendly"]["units"].size(), 0u) << "the starting units were built";
    // A rival may take the statue of a player who does nothing before the minute is out; the
    // archer lesson holds the battle nearly still until the player buys the archer, the
    // ambush lesson until the player opens the spell panel.
    const json& last = lines.back();
    const bool waitsForThePlayer = level == "Level3VuzedivoTutorial" || level == "Level4";
    EXPECT_TRUE(last["level"]["time"].get<double>() >= 59 || last["winner"] == "enemy" || waitsForThePlayer)
        << last.dump();
    EXPECT_EQ(log.Count(platform::LogLevel::Error), 0) << log.Text();
    EXPECT_EQ(log.Count(platform::LogLevel::Warning), 0) << log.Text();
}

// A level's name as a test's name takes it.
std::string CaseName(const ::testing::TestParamInfo<std::string>& info) {
    std::string name = info.param;
    for (char& c : name)
        if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
    return name;
}

INSTANTIATE_TEST_SUITE_P(Shipped, ShippedLevelTest, ::testing::ValuesIn(ShippedLevels()), CaseName);

TEST(ShippedLevels, TheContentHoldsTheWholeCampaignTheMissionsAndTheTournament) {
    const std::vector<std::string> levels = ShippedLevels();
    auto has = [&](const std::string& name) { return std::find(levels.begin(), levels.end(), name) != levels.end(); };
    for (int n = 1; n <= 18; ++n) EXPECT_TRUE(has("Level" + std::to_string(n))) << n;
    EXPECT_TRUE(has("Level3VuzedivoTutorial"));
    EXPECT_TRUE(has("Saga/1"));
    EXPECT_TRUE(has("Tournament/_StandardTemplate"));
}

class ComputerWinsTest : public ::testing::TestWithParam<std::string> {};

// With nothing scripted but the start, the computer takes the player's statue
// within twenty minutes of game time.
TEST_P(ComputerWinsTest, AgainstAPlayerWhoDoesNothing) {
    constexpr double kTwentyMinutes = 20 * 60;
    const std::string& level = GetParam();
    FreshInstall install("wins-" + Tag(level));
    platform::Engine& engine = install.engine();
    RunnerHarness::Battle battle(engine, OptionsFor(level, kTwentyMinutes + 1), ScriptFor(level));
    while (battle.Step()) {
        const GameController* controller = GameController::Instance(engine);
        if (controller && controller->HasEnded()) break;
    }
    const GameController* controller = GameController::Instance(engine);
    ASSERT_NE(controller, nullptr);
    EXPECT_TRUE(controller->HasEnded()) << level << " still undecided after twenty minutes";
    EXPECT_EQ(controller->WinningTeam(), controller->EnemyTeam());
    EXPECT_LE(engine.clock().Time(), kTwentyMinutes);
    battle.Finish();
}

INSTANTIATE_TEST_SUITE_P(CampaignSteps, ComputerWinsTest, ::testing::Values("Level2", "Level6", "Level12"), CaseName);

}  // namespace
}  // namespace quendar::testing

// The computer side playing on its own in the battle runner: with nothing but
// the start scripted, the enemy buys an army beyond its starting units and
// attacks the player's statue; it buys faster on INSANE than on NORMAL; and a
// rival run is a tournament battle against that opponent.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <unistd.h>

#include "app/RunnerCommands.h"
#include "menus/GameSetup.h"
#include "platform/core/Engine.h"
#include "tests/app/RunnerHarness.h"

namespace quendar::testing {
namespace {

using json = nlohmann::ordered_json;

constexpr const char* kStart = R"({"at": 0.5, "do": "start"})";

// The last record of a headless run on a fresh engine and store.
json RunLevel(const std::string& level, std::uint64_t seed, double seconds,
             std::optional<CampaignProgress::DIFFICULTY> difficulty = {},
             std::optional<Personality::Type> rival = {}) {
    const std::string prefs = (std::filesystem::temp_directory_path() /
                               ("quendar-teamai-" + std::to_string(::getpid()) + "-" + std::to_string(seed) + ".db"))
                                  .string();
    std::error_code ignored;
    std::filesystem::remove(prefs, ignored);  // a killed run's store under a reused pid
    platform::EngineOptions engineOptions;
    engineOptions.seed = seed;
    engineOptions.preferencesPath = prefs;
    json last;
    {
        platform::Engine engine(engineOptions);
        GameSetup::RegisterComponents();
        GameSetup::RegisterScenes(engine);
        RunnerCommands::Register();
        ProgramOptions options = RunnerHarness::Options(level, seconds);
        options.seed = seed;
        options.difficulty = difficulty;
        options.rival = rival;
        last = RunnerHarness::Run(engine, options, kStart).back();
    }
    std::filesystem::remove(prefs, ignored);
    return last;
}

// The health of the side's statue; 0 once it has gone.
double StatueHealth(const json& team) {
    for (const json& unit : team["units"])
        if (unit["type"] == "STATUE") return unit["health"].get<double>();
    return 0;
}

TEST(TeamAiRunnerTest, TheEnemyBuildsAnArmyAndAttacksOnItsOwn) {
    const json last = RunLevel("Levels/Level2", 1, 900);
    EXPECT_GT(last["enemy"]["built"].get<int>(), 0) << last.dump();
    EXPECT_LT(StatueHealth(last["friendly"]), 1500) << "the player's statue was hit: " << last.dump();
}

TEST(TeamAiRunnerTest, AnInsaneEnemyBuildsMoreThanANormalOne) {
    // Counted at 60 s: against a player who does nothing the enemy wins well
    // before 300 s (sooner on INSANE, and then it stops building), so the
    // count is taken while every battle still runs.
    constexpr double kSeconds = 60;
    int normal = 0, insane = 0;
    for (std::uint64_t seed = 1; seed <= 5; ++seed) {
        const json onNormal = RunLevel("Levels/Level2", seed, kSeconds, CampaignProgress::DIFFICULTY::NORMAL);
        const json onInsane = RunLevel("Levels/Level2", seed, kSeconds, CampaignProgress::DIFFICULTY::INSANE);
        ASSERT_TRUE(onNormal["winner"].is_null() && onInsane["winner"].is_null()) << seed;
        normal += onNormal["enemy"]["built"].get<int>();
        insane += onInsane["enemy"]["built"].get<int>();
    }
    EXPECT_GT(insane, normal);
}

TEST(TeamAiRunnerTest, ARivalRunPlaysATournamentBattleAgainstIt) {
    // The gamer adds 700 to the tournament test level's 1000 and brings an archer and a swordsman.
    const json last = RunLevel("Levels/Tests/Tournament", 1, 2, {}, Personality::Type::GAMER);
    EXPECT_EQ(last["hasStarted"], true) << "a tournament battle starts without the scroll";
    EXPECT_EQ(StatueHealth(last["enemy"]), 1700);
    int archers = 0;
    for (const json& unit : last["enemy"]["units"]) archers += unit["type"] == "ARCHER";
    EXPECT_EQ(archers, 1);
}

}  // namespace
}  // namespace quendar::testing

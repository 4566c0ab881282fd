// Two battles in one program: each engine keeps its own battle and progress
// state, so stepping two engines in turn gives each the records it gives alone.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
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

// One battle to run: the seed goes to both the engine and the program options, the name only into
// the preference file's path, and the script holds one JSON command per line with its time in
// "at".
struct BattleSetup {
    const char* name;
    const char* level;
    std::uint64_t seed;
    double seconds;
    double reportEvery;
    const char* script;
};

const BattleSetup kFight{"fight", "Levels/Level2", 3, 20, 2,
                         R"({"at": 0.5, "do": "start"}
{"at": 1, "do": "queue", "team": "friendly", "unit": "MINER"}
{"at": 2, "do": "queue", "team": "friendly", "unit": "RIZUVUREVA"}
{"at": 3, "do": "queue", "team": "enemy", "unit": "ZIVIZUVU"}
{"at": 4, "do": "stance", "team": "friendly", "stance": "ATTACK"}
)"};

// Differs from the fight in level, seed, length and report interval, so in the interleaved run one
// battle's state leaking into the other has a chance to show in the records.
const BattleSetup kQuickWin{"quick-win", "Levels/Tests/TestLevel", 1, 12, 1,
                            R"({"at": 0.5, "do": "start"}
{"at": 2, "do": "kill", "team": "enemy", "index": 0}
{"at": 3, "do": "win"}
{"at": 7, "do": "continue"}
)"};

class TwoEnginesTest : public ::testing::Test {
protected:
    void SetUp() override {
        GameSetup::RegisterComponents();
        RunnerCommands::Register();
    }

    void TearDown() override {
        // The error_code overload keeps a file that is missing or can't be removed from throwing
        // out of the teardown.
        std::error_code ignored;
        for (const std::string& path : prefsPaths_) std::filesystem::remove(path, ignored);
    }

    // A fresh engine for the battle, with a preference file of its own.
    std::unique_ptr<platform::Engine> MakeEngine(const BattleSetup& setup) {
        platform::EngineOptions options;
        options.seed = setup.seed;
        // The process id keeps test processes running at once apart, and the count of paths so far
        // keeps engines apart within one test: the fight gets suffix 0 when run alone and 2 when
        // interleaved, so the second run never opens the first one's file.
        options.preferencesPath = (std::filesystem::temp_directory_path() /
                                   ("quendar-two-engines-" + std::to_string(::getpid()) + "-" + setup.name + "-" +
                                    std::to_string(prefsPaths_.size()) + ".db"))
                                      .string();
        prefsPaths_.push_back(options.preferencesPath);
        auto engine = std::make_unique<platform::Engine>(options);
        GameSetup::RegisterScenes(*engine);
        return engine;
    }

    static ProgramOptions OptionsFor(const BattleSetup& setup) {
        ProgramOptions options = RunnerHarness::Options(setup.level, setup.seconds, setup.reportEvery);
        // Must match the seed MakeEngine gives the engine; both come from the same setup.
        options.seed = setup.seed;
        return options;
    }

    std::vector<json> RunAlone(const BattleSetup& setup) {
        auto engine = MakeEngine(setup);
        return RunnerHarness::Run(*engine, OptionsFor(setup), setup.script);
    }

private:
    std::vector<std::string> prefsPaths_;
};

TEST_F(TwoEnginesTest, BattlesSteppedInTurnGiveTheRecordsTheyGiveAlone) {
    const std::vector<json> fightAlone = RunAlone(kFight);
    const std::vector<json> quickWinAlone = RunAlone(kQuickWin);
    // Two empty lists would compare equal below and prove nothing.
    ASSERT_FALSE(fightAlone.empty());
    ASSERT_FALSE(quickWinAlone.empty());
    // If both battles gave the same records, a mix-up between the engines would go unnoticed.
    ASSERT_NE(fightAlone, quickWinAlone);

    auto fightEngine = MakeEngine(kFight);
    auto quickWinEngine = MakeEngine(kQuickWin);
    // Declared after the engines, so the battles are destroyed before the engines they were built
    // on.
    RunnerHarness::Battle fight(*fightEngine, OptionsFor(kFight), kFight.script);
    RunnerHarness::Battle quickWin(*quickWinEngine, OptionsFor(kQuickWin), kQuickWin.script);
    // Each flag holds its battle's last Step result; a battle that is done is not stepped again
    // while the other runs on alone.
    for (bool fightGoes = true, quickWinGoes = true; fightGoes || quickWinGoes;) {
        if (fightGoes) fightGoes = fight.Step();
        if (quickWinGoes) quickWinGoes = quickWin.Step();
    }
    EXPECT_EQ(fight.Finish(), fightAlone);
    EXPECT_EQ(quickWin.Finish(), quickWinAlone);
}

}  // namespace
}  // namespace quendar::testing

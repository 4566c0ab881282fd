// Tournament rounds through the battle runner: each run plays the current
// round of the tournament kept in the preferences, so runs chained through
// --prefs-out and --prefs walk the ladder to the crown; a lost round ends it.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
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

class TournamentRunnerTest : public ::testing::Test {
protected:
    void TearDown() override {
        for (int round = 0; round <= 5; ++round) fs::remove(PrefsFile(round));
        fs::remove(StorePath());
    }
    static std::string TempPath(const std::string& name) {
        return (fs::temp_directory_path() / ("quendar-tournament-runner-" + std::to_string(::getpid()) + "-" + name))
            .string();
    }
    static std::string PrefsFile(int round) { return TempPath("round" + std::to_string(round) + ".json"); }
    static std::string StorePath() { return TempPath("store.db"); }

    // The command line of one run: --mode tournament with the chained preference files.
    static ProgramOptions Options(const std::string& prefsIn, const std::string& prefsOut,
                                  std::vector<std::string> extra = {}) {
        std::vector<std::string> args = {"--mode", "tournament", "--seconds", "60", "--report-every", "0.5",
                                         "--prefs", prefsIn, "--prefs-out", prefsOut};
        args.insert(args.end(), extra.begin(), extra.end());
        std::string error;
        const auto parsed = ProgramOptions::Parse(args, error);
        EXPECT_TRUE(parsed.has_value()) << error;
        return parsed.value_or(ProgramOptions{});
    }
    // One start of the program: an engine of its own on a fresh store.
    struct Run {
        Run() : engine(EngineOptions()) {
            GameSetup::RegisterComponents();
            GameSetup::RegisterScenes(engine);
            RunnerCommands::Register();
        }
        static platform::EngineOptions EngineOptions() {
            fs::remove(StorePath());
            platform::EngineOptions options;
            options.seed = 9;
            options.preferencesPath = StorePath();
            return options;
        }
        platform::Engine engine;
    };
    static std::vector<json> PlayRound(const ProgramOptions& options, const std::string& script) {
        Run run;
        return RunnerHarness::Run(run.engine, options, script);
    }
    // The statue hit hard enough to fall at 2 s (a tournament battle starts by
    // itself); a won round leaves through the win screen.
    static std::string Script(const char* statue) {
        return std::string(R"({"at": 2, "do": "damage", "target": ")") + statue +
               R"(", "amount": 1000000})" "\n" R"({"at": 3, "do": "continue"})" "\n";
    }
    static json Prefs(const std::string& path) { return json::parse(std::ifstream(path)); }
    static json Tournament(const json& prefs) { return json::parse(prefs["tournament"].get<std::string>()); }
};

TEST_F(TournamentRunnerTest, FourChainedWonRoundsTakeTheLadderToItsCrown) {
    std::ofstream(PrefsFile(0)) << "{}";
    for (int round = 0; round < 4; ++round) {
        SCOPED_TRACE("round " + std::to_string(round + 1));
        const std::vector<std::string> start =
            round == 0 ? std::vector<std::string>{"--difficulty", "HARD"} : std::vector<std::string>{};
        const std::vector<json> lines = PlayRound(Options(PrefsFile(round), PrefsFile(round + 1), start), Script("enemyStatue"));
        ASSERT_GE(lines.size(), 2u);
        const json after = Tournament(Prefs(PrefsFile(round + 1)));
        // The round played the level its tier drew.
        const int tier = 4 - round;
        EXPECT_EQ(lines[0]["level"]["name"], "Tournament/" + after["roundLevels"][tier].get<std::string>());
        EXPECT_EQ(lines.back()["winner"], "friendly") << lines.back().dump();
        EXPECT_EQ(lines.back()["nextScene"], "Tournament");
        EXPECT_EQ(after["tier"], tier - 1);
        EXPECT_EQ(after["difficulty"], 1) << "the tournament keeps the difficulty it started on";
        if (round > 0) {
            EXPECT_EQ(after["tournamentLadder"], Tournament(Prefs(PrefsFile(round)))["tournamentLadder"]);
        }
        EXPECT_EQ(after["hasStarted"], round < 3) << "the won final takes the crown";
    }
    const json crowned = Tournament(Prefs(PrefsFile(4)));
    EXPECT_EQ(crowned["crownsHard"], 1);
    EXPECT_EQ(crowned["crownsNormal"], 0);
    EXPECT_TRUE(crowned["shouldShowWinLoss"]);
    // The result waits on the tournament screen: no fifth round is played.
    Run run;
    ProgramOptions options = Options(PrefsFile(4), PrefsFile(5));
    std::ostringstream out;
    EXPECT_EQ(BattleRunner(run.engine, options, out).Prepare(), 2);
}

TEST_F(TournamentRunnerTest, ALostRoundEndsTheTournamentWithoutACrown) {
    std::ofstream(PrefsFile(0)) << "{}";
    PlayRound(Options(PrefsFile(0), PrefsFile(1)), Script("enemyStatue"));
    const std::vector<json> lines = PlayRound(Options(PrefsFile(1), PrefsFile(2)), Script("friendlyStatue"));
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.back()["winner"], "enemy");
    EXPECT_EQ(lines.back()["nextScene"], "Tournament");
    const json after = Tournament(Prefs(PrefsFile(2)));
    EXPECT_EQ(after["tier"], 3) << "the lost quarter-final can be played again for gems";
    EXPECT_FALSE(after["hasStarted"]);
    EXPECT_TRUE(after["shouldShowWinLoss"]);
    EXPECT_EQ(after["crownsNormal"], 0);
    EXPECT_NE(after["lastTournamentFinishTime"], "0");
}

TEST_F(TournamentRunnerTest, TheModeTakesItsLevelAndOpponentFromTheLadderOnly) {
    std::string error;
    EXPECT_FALSE(ProgramOptions::Parse({"--mode", "tournament", "--level", "Tournament/Meadow"}, error).has_value());
    EXPECT_FALSE(ProgramOptions::Parse({"--mode", "tournament", "--rival", "GAMER"}, error).has_value());
    EXPECT_NE(std::string(ProgramOptions::Help()).find("--mode tournament"), std::string::npos);
}

}  // namespace
}  // namespace quendar::testing

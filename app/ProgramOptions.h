#pragma once
// The program's command line, read strictly: a bad flag or value is refused
// whole, before anything runs.
#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "levels/Personality.h"
#include "progress/CampaignProgress.h"

namespace quendar {

struct ProgramOptions {
    // What the battle runner plays: the --level given, the current night of the
    // stored Endless Undead run, or the current round of the stored tournament.
    enum class Mode { BATTLE, ENDLESS, TOURNAMENT };
    static constexpr const char* kEndlessLevel = "Endless Undead/EndlessUndead";
    // The tournament levels' folder: --mode tournament's level until the stored ladder names the round's.
    static constexpr const char* kTournamentFolder = "Tournament";

    // The highest test-lab scenario number the command line takes.
    static constexpr int kMaxScenario = 999;

    // The shortest report period: below it a run would print reports without end.
    static constexpr double kMinReportPeriod = 0.001;

    bool headless = false;
    std::string screenshotPath;
    std::optional<double> screenshotAt;  // seconds of game time
    std::string level;                   // battle runner: level template to play
    std::optional<double> seconds;       // run length in game seconds
    std::uint64_t seed = 1;
    std::string scriptPath;
    std::optional<double> reportEvery;
    std::string prefsPath;     // battle runner: preferences to start the run's store from
    std::string prefsOutPath;  // battle runner: where the store is written when the run ends
    std::string recordsPath;   // battle runner: folder the services' records are written into
    std::string cloudFolderPath;  // folder of the games service's saved games; empty: kept in memory
    std::optional<CampaignProgress::DIFFICULTY> difficulty;  // battle runner: over the slot's own, for the run
                                                              // (--mode tournament: of a tournament it starts)
    std::optional<Personality::Type> rival;                   // battle runner: a tournament battle against it
    Mode mode = Mode::BATTLE;
    std::optional<std::chrono::local_seconds> now;  // the local date and time the game's calendar reads
    bool developer = false;
    std::optional<int> scenario;  // the test-lab scenario the game is launched with
    std::string resultsPath;      // --scenario: the harness's results log; standard output without it
    bool help = false;  // --help: the flags are listed and nothing runs

    // A battle runner run: a --level, or the whole game from its first scene.
    bool IsRunnerRun() const { return !level.empty() || RunsFromFirstScene(); }
    // The runner plays the whole game from its first scene: no --level, and
    // --script or --report-every, or --headless with --prefs, --prefs-out or --records.
    bool RunsFromFirstScene() const {
        return level.empty() && (!scriptPath.empty() || reportEvery ||
                                 (headless && (!prefsPath.empty() || !prefsOutPath.empty() || !recordsPath.empty())));
    }

    // The run keeps a preference store of its own, so the player's progress and ledger are left alone:
    // a runner run, or a test-lab scenario.
    bool UsesOwnStore() const { return IsRunnerRun() || scenario.has_value(); }

    // Parses argv; on a bad command line returns nothing and fills error with one line.
    static std::optional<ProgramOptions> Parse(const std::vector<std::string>& args, std::string& error);
    static const char* Usage();
    // Every flag of the program, one line each.
    static const char* Help();
};

}  // namespace quendar

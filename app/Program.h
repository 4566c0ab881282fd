#pragma once
// The program: sets up the engine and the game, then runs frames in a window
// (real time, about 60 a second) or headless (fixed frames of 1/60 s, as fast
// as the machine allows), and writes the screenshot the command line asks for.
// With --level it runs the battle runner instead of the first scene: that
// battle, the runner's script and reports, on a preference store of its own
// so that runs repeat and the player's progress is left alone.
//
// The outside services start as the game's start-up starts them, over their
// local stand-ins. Their records go to the --records folder in a runner run
// (in memory only without it), and to "records" in the user's data folder in
// the game.
//
// With --scenario the game plays a test-lab game-loop scenario from its first
// scene, on a preference store of its own, and ends when the scenario is done.
//
// Exit codes: 0 a run that played what was asked; 2 a bad command line,
// script, preferences file, records folder, results file or level (nothing
// runs); 1 a failure while running (a screenshot, preferences file or record
// that could not be written, no display, a scenario that failed or was stopped);
// 128 + N when signal N (SIGINT, SIGTERM) stopped it at a frame.
#include <fstream>
#include <memory>

#include "app/BattleRunner.h"
#include "app/ProgramOptions.h"
#include "app/StopSignals.h"
#include "platform/core/Engine.h"

namespace quendar {

class Program {
public:
    // The frame of headless runs, and of the battle runner in a window, so that one
    // seed and script play one battle on either.
    static constexpr double kHeadlessFrame = 1.0 / 60;
    // The most frames the window's runner catches up on at once.
    static constexpr int kMostFramesOwed = 4;

    // stops, when given, is polled once a frame; it must outlive the program.
    explicit Program(ProgramOptions options, StopSignals* stops = nullptr);
    // Removes the runner's temporary store.
    ~Program();
    // Runs to the end; the exit code (see above).
    int Run();

    platform::Engine& engine() { return *engine_; }

private:
    // Points the records at the --records folder (2 after a one-line message
    // when it is no folder they can be written into), the user's data folder in
    // the game, or nowhere in a runner run without it.
    int OpenRecords();
    // Hands the harness stand-in the --scenario number and its results log (2 after a one-line
    // message when the --results file cannot be written); nothing without --scenario.
    int LaunchScenario();
    // Whether an announced scenario failed, was stopped before its end or lost its results log;
    // says why in one line.
    bool ScenarioFailed() const;
    // Points the games service's saved games at the --cloud-folder folder (2
    // after a one-line message when it is no folder); without it they stay in memory.
    int OpenCloudFolder();
    int RunWindow();
    int RunHeadless();
    void StartFirstScene();
    // Writes the screenshot once the game clock has reached its time; true once written.
    bool TakeScreenshotWhenDue(platform::Vec2 size);
    // One frame of the window's loop; true when the run is over.
    bool RunWindowFrame(double delta, bool draw, platform::Vec2 outputSize);
    bool Finished() const;
    // Whether a stop signal has arrived, now or before.
    bool StopRequested();
    // Game seconds after which a headless run stops.
    double RunLimit() const;

    ProgramOptions options_;
    std::unique_ptr<platform::Engine> engine_;
    bool screenshotTaken_ = false;
    bool screenshotFailed_ = false;
    StopSignals* stops_;
    int stoppedBy_ = 0;  // the signal that stopped the run
    std::string runnerPrefs_;  // the run's own preference store (runner or scenario), removed at the end
    std::ofstream results_;    // the --results file of a scenario
    std::unique_ptr<BattleRunner> runner_;
};

}  // namespace quendar

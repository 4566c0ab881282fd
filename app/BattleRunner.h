#pragma once
// The battle runner, the tool for tests and tuning, headless or in the
// window: checks the level (a template inside content/Levels), hands it over
// through LevelLoader, fills the run's preference store, loads "Game", runs
// the script's steps when they are due and can apply, and writes the battle's
// record as one JSON line per report, and once more at the end. The run's clock is the unscaled
// game clock, so scripts and reports run on while the battle waits for its start.
// With --mode endless it plays the current night of the Endless Undead run kept
// in the preferences, on the run's save slot: a run written out with --prefs-out
// and read back with --prefs plays its next night. With --mode tournament it
// plays the current round of the stored tournament (starting one when none
// runs) on the ladder's level against its opponent; chained runs walk the
// ladder, and a run that wins the final takes the crown. Headless without
// --level it plays the whole game from its first scene instead (in the window
// too, given --script or --report-every): the script walks the menus ("press"
// a button by its object name, "back" for the Back key) into the battles, and
// every record names the scene it was taken in and lists the buttons that show
// ("buttons").
#include <functional>
#include <optional>
#include <ostream>
#include <string>

#include <nlohmann/json.hpp>

#include "app/ProgramOptions.h"
#include "app/RunnerScript.h"

namespace platform {
class Engine;
}

namespace quendar {

class BattleRunner {
public:
    // How long a run lasts, in seconds, when neither --seconds nor --at says.
    static constexpr double kDefaultSeconds = 300;

    BattleRunner(platform::Engine& engine, const ProgramOptions& options, std::ostream& out);

    // Reads the script and the preferences, checks the level, runs startUp (if
    // any) and loads the battle (for a --level run). 0 when the run may begin; 2 after a one-line
    // message on standard error when the script, the preferences or the level is bad.
    int Prepare(const std::function<void()>& startUp = {});
    // Before each frame (after the frame's input began): the script's due commands.
    void BeforeFrame();
    // After each frame: a report when one is due.
    void AfterFrame();
    // The last record, a warning for each script step that never ran, and the
    // preferences when --prefs-out asks; call once when the run ends. 0, or 1
    // when the preferences could not be written.
    int Finish();
    // The battle has been left for another scene.
    bool HasLeftBattle() const;
    // Seconds the run lasts when the options give no end.
    static double RunLength(const ProgramOptions& options);

    // The battle record: both teams (with each side's "unitSelected") and the
    // level (its name, as --level takes it, type and time), then "camera",
    // "scene", "hasStarted", "hasEnded", "winner" and, once the battle has been
    // left, "nextScene".
    static nlohmann::ordered_json Record(platform::Engine& engine);
    // The runner's own commands: "start", "win", "lose", "pause", "back".
    static void RegisterCommands();

private:
    void Report();
    // The level's template path ("Levels/Level2"), or empty with the reason in error.
    std::string CheckedLevel(std::string& error);
    int Refuse(const std::string& error);
    // Prepare's --mode tournament: the round the stored ladder gives, loaded.
    int PrepareTournamentRound(const std::function<void()>& startUp);

    platform::Engine& engine_;
    ProgramOptions options_;
    std::ostream& out_;
    std::optional<RunnerScript> script_;
    double nextReport_ = 0;
};

}  // namespace quendar

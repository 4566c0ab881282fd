#pragma once
// The program: sets up the engine and the game, then runs frames in a window
// (real time, about 60 a second) or headless (fixed frames of 1/60 s, as fast
// as the machine allows), and writes the screenshot the command line asks for.
// With --level it runs the battle runner instead of the first scene: that
// battle, the runner's script and reports, on a preference store of its own
// so that runs repeat and the player's progress is left alone.
#include <memory>

#include "app/BattleRunner.h"
#include "app/ProgramOptions.h"
#include "platform/core/Engine.h"

namespace quendar {

class Program {
public:
    static constexpr double kHeadlessFrame = 1.0 / 60;

    explicit Program(ProgramOptions options);
    ~Program();
    int Run();

    platform::Engine& engine() { return *engine_; }

private:
    int RunWindow();
    int RunHeadless();
    void StartFirstScene();
    // Writes the screenshot once the game clock has reached its time; true once written.
    bool TakeScreenshotWhenDue(platform::Vec2 size);
    bool Finished() const;
    // Game seconds after which a headless run stops.
    double RunLimit() const;

    ProgramOptions options_;
    std::unique_ptr<platform::Engine> engine_;
    bool screenshotTaken_ = false;
    std::string runnerPrefs_;  // the runner's own preference store, removed at the end
    std::unique_ptr<BattleRunner> runner_;
};

}  // namespace quendar

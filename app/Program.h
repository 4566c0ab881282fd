#pragma once
// The program: sets up the engine and the game, then runs frames in a window
// (real time, about 60 a second) or headless (fixed frames of 1/60 s, as fast
// as the machine allows), and writes the screenshot the command line asks for.
#include <memory>

#include "app/ProgramOptions.h"
#include "platform/Engine.h"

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

    ProgramOptions options_;
    std::unique_ptr<platform::Engine> engine_;
    bool screenshotTaken_ = false;
};

}  // namespace quendar

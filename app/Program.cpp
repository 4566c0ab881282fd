/*
 * Builds the engine and the game's scenes, then plays one run and turns its outcome into an exit
 * code. Run first takes the steps that can refuse the command line, so a refusal ends it before
 * the frame loop, then enters the headless loop or the window loop. Both loops give the runner, if
 * there is one, its turn before and after the engine's frame, and share the same tests for the
 * screenshot, the end and a stop signal. What goes wrong inside a loop is kept in members for Run
 * to read afterwards.
 */
#include "app/Program.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <limits>
#include <iostream>
#include <unistd.h>

#include "app/InputExcerpt.h"
#include "app/RunnerCommands.h"
#include "menus/GameSetup.h"
#include "platform/audio/AudioDevice.h"
#include "platform/core/Log.h"
#include "platform/render/SdlWindowRenderer.h"
#include "platform/render/SoftwareRenderer.h"
#include "platform/core/DeviceClock.h"
#include "platform/core/SystemClock.h"
#include "platform/render/Window.h"
#include "store/ProtectedPlayerPrefs.h"
#include "platform/store/UserDataFolder.h"
#include "menus/InitSystemsAtStartOfApp.h"
#include "progress/CloudSyncManager.h"
#include "services/GamesServiceStandIn.h"
#include "services/ServiceRecords.h"
#include "services/Logging.h"
#include "services/TestLabStandIn.h"

namespace quendar {

using platform::Engine;
using platform::Log;

// The store's path has to be settled before the engine is built, as the engine takes it in its
// options. The audio device is opened before the engine and closed after it.
Program::Program(ProgramOptions options, StopSignals* stops) : options_(std::move(options)), stops_(stops) {
    platform::EngineOptions engineOptions;
    engineOptions.seed = options_.seed;
    if (options_.UsesOwnStore()) {
        // The process id gives runs going on at the same time a file each, such as
        // quendar-runner-4242.db; the path also tells the destructor what to remove.
        runnerPrefs_ = (std::filesystem::temp_directory_path() /
                        ("quendar-runner-" + std::to_string(::getpid()) + ".db"))
                           .string();
        engineOptions.preferencesPath = runnerPrefs_;
    }
    if (options_.developer) Log::SetEnabled(true);
    platform::AudioDevice::Open(options_.headless);
    engine_ = std::make_unique<Engine>(engineOptions);
    if (options_.now) platform::DeviceClock::Of(*engine_).Pin(*options_.now);
    // A developer's run keeps the debug log on whatever the developer-mode switch says.
    if (options_.developer) Logging::Of(*engine_).inEditor = true;
    GameSetup::RegisterComponents();
    GameSetup::RegisterScenes(*engine_);
    RunnerCommands::Register();
}

Program::~Program() {
    // The engine goes first, while the audio device is still open and the store's files still
    // exist.
    engine_.reset();
    platform::AudioDevice::Close();
    if (runnerPrefs_.empty()) return;
    std::error_code ignored;
    for (const char* suffix : {"", "-journal", "-wal", "-shm", ProtectedPlayerPrefs::kEncipheredSuffix})
        std::filesystem::remove(runnerPrefs_ + suffix, ignored);
}

// A set-up step returns 0 to go on. After the loop a failure can only turn the code into 1, and a
// stop signal outranks both: SIGINT, number 2, gives 130.
int Program::Run() {
    if (const int code = OpenCloudFolder()) return code;
    if (const int code = OpenRecords()) return code;
    if (const int code = LaunchScenario()) return code;
    if (options_.IsRunnerRun()) {
        runner_ = std::make_unique<BattleRunner>(*engine_, options_, std::cout);
        // The game's first scene runs the start-up steps itself; a runner that
        // starts on its battle runs them on the run's preferences.
        const auto startUp = [this] { InitSystemsAtStartOfApp::SetupAtGameOpen(*engine_); };
        if (const int code = runner_->Prepare(options_.RunsFromFirstScene() ? std::function<void()>() : startUp))
            return code;
    }
    int code = options_.headless ? RunHeadless() : RunWindow();
    if (screenshotFailed_) code = 1;
    // Finish is called whatever the code is by now, so a failed screenshot does not skip it.
    if (runner_ && runner_->Finish() != 0) code = 1;
    // Only records asked for with --records count; the game's own folder may fail without changing
    // the exit code.
    if (!options_.recordsPath.empty() && !ServiceRecords::Of(*engine_).AllWritten()) code = 1;
    if (ScenarioFailed()) code = 1;
    return stoppedBy_ ? StopSignals::ExitCode(stoppedBy_) : code;
}

// A folder named on the command line must exist and accept the records, or the run is refused. The
// game's own folder is created at need, and a failure there is only logged.
int Program::OpenRecords() {
    ServiceRecords& records = ServiceRecords::Of(*engine_);
    std::string error;
    if (!options_.recordsPath.empty()) {
        std::error_code ec;
        if (!std::filesystem::is_directory(options_.recordsPath, ec))
            error = std::filesystem::exists(options_.recordsPath, ec) ? "not a folder" : "no such folder";
        if (error.empty() && records.WriteInto(options_.recordsPath, error)) return 0;
        std::cerr << "quendar: --records " << InputExcerpt::Quote(options_.recordsPath) << ": " << error << "\n";
        return 2;
    }
    if (options_.UsesOwnStore()) return 0;  // a runner or scenario run without --records keeps them in memory
    const std::filesystem::path folder = platform::UserDataFolder::Path() / "records";
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    if (!records.WriteInto(folder, error))
        Log::Error("records: " + error + " in " + folder.string() + "; this run keeps them in memory only");
    return 0;
}

int Program::LaunchScenario() {
    if (!options_.scenario) return 0;
    TestLabStandIn& harness = TestLabStandIn::Of(*engine_);
    if (options_.resultsPath.empty()) {
        harness.WriteResultsTo(&std::cout);
    } else {
        // The harness is handed a pointer, so the stream is a member that stays open after this
        // method returns.
        results_.open(options_.resultsPath, std::ios::binary | std::ios::trunc);
        if (!results_) {
            std::cerr << "quendar: --results " << InputExcerpt::Quote(options_.resultsPath) << ": cannot be written\n";
            return 2;
        }
        harness.WriteResultsTo(&results_);
    }
    harness.LaunchWith(*options_.scenario);
    return 0;
}

// Scenario 0 is never reported as failed. Stopping early takes the place of the harness's own
// reason, and the results log is looked at only when nothing else went wrong.
bool Program::ScenarioFailed() const {
    if (!options_.scenario || *options_.scenario == 0) return false;
    const TestLabStandIn& harness = TestLabStandIn::Of(*engine_);
    std::string why = harness.Failure();
    if (!harness.IsComplete()) why = "stopped before the scenario was complete";
    if (why.empty() && !results_.good() && !options_.resultsPath.empty()) why = "the results log could not be written";
    if (why.empty()) return false;
    std::cerr << "quendar: scenario " << *options_.scenario << ": " << why << "\n";
    return true;
}

int Program::OpenCloudFolder() {
    if (options_.cloudFolderPath.empty()) return 0;
    std::error_code ec;
    if (!std::filesystem::is_directory(options_.cloudFolderPath, ec)) {
        const char* why = std::filesystem::exists(options_.cloudFolderPath, ec) ? "not a folder" : "no such folder";
        std::cerr << "quendar: --cloud-folder " << InputExcerpt::Quote(options_.cloudFolderPath) << ": " << why << "\n";
        return 2;
    }
    GamesServiceStandIn::Of(*engine_).cloudFolder = options_.cloudFolderPath;
    return 0;
}

// The first signal taken is kept and the source is not asked again, so later calls agree with the
// one that ended the loop.
bool Program::StopRequested() {
    if (!stoppedBy_ && stops_) stoppedBy_ = stops_->Take();
    return stoppedBy_ != 0;
}

void Program::StartFirstScene() {
    // The battle runner of a --level has loaded its battle already.
    if (!runner_ || options_.RunsFromFirstScene()) engine_->LoadScene(GameSetup::FirstScene());
}

// The tests go by rank: with --seconds 10 and --at 5 the run goes on to 10, since the length is
// looked at before the screenshot. When no test applies the answer stays false, and a plain window
// runs until it is closed or a signal stops it.
bool Program::Finished() const {
    if (options_.scenario && TestLabStandIn::Of(*engine_).IsComplete()) return true;
    // A --level run ends when its battle is left; the whole game's goes on through its scenes.
    if (runner_ && !options_.RunsFromFirstScene() && runner_->HasLeftBattle()) return true;
    // Frame times are sums of 1/60 and may land a hair under the target; the margin keeps that
    // from costing one more frame.
    if (options_.seconds) return engine_->clock().UnscaledTime() >= *options_.seconds - 1e-9;
    if (options_.screenshotAt) return screenshotTaken_;
    return false;
}

bool Program::TakeScreenshotWhenDue(platform::Vec2 size) {
    if (screenshotTaken_ || !options_.screenshotAt) return screenshotTaken_;
    if (engine_->clock().UnscaledTime() < *options_.screenshotAt - 1e-9) return false;
    // Set before the attempt, so a failure is not tried again at the next frame; screenshotFailed_
    // carries it to the exit code.
    screenshotTaken_ = true;
    auto capture = platform::SoftwareRenderer::Create(static_cast<int>(size.x), static_cast<int>(size.y));
    if (capture) engine_->RenderTo(*capture);
    const auto image = capture ? capture->Capture() : std::nullopt;
    if (image && image->SavePng(options_.screenshotPath)) {
        Log::Info("screenshot written to " + options_.screenshotPath);
    } else {
        std::cerr << "quendar: cannot write the screenshot " << InputExcerpt::Quote(options_.screenshotPath) << "\n";
        screenshotFailed_ = true;
    }
    return true;
}

double Program::RunLimit() const {
    if (runner_) return BattleRunner::RunLength(options_);
    // A scenario runs until the harness hears it is complete.
    if (options_.scenario && !options_.seconds) return std::numeric_limits<double>::infinity();
    // With neither option the limit is 0, and RunHeadless, which tests it after the frame, still
    // plays one.
    return options_.seconds ? *options_.seconds : options_.screenshotAt.value_or(0);
}

int Program::RunHeadless() {
    StartFirstScene();
    const double limit = RunLimit();
    do {
        engine_->input().BeginFrame();
        if (runner_) runner_->BeforeFrame();
        engine_->RunFrame(kHeadlessFrame);
        TakeScreenshotWhenDue({1280, 720});
        if (runner_) runner_->AfterFrame();
    } while (!Finished() && !StopRequested() && engine_->clock().UnscaledTime() < limit - 1e-9);
    engine_->Quit();
    return 0;
}

bool Program::RunWindowFrame(double delta, bool draw, platform::Vec2 outputSize) {
    if (runner_) runner_->BeforeFrame();
    engine_->RunFrame(delta, draw);
    TakeScreenshotWhenDue(outputSize);
    if (runner_) runner_->AfterFrame();
    // Input edges are the frame's own: what the window brings next belongs to the next frame.
    engine_->input().BeginFrame();
    return Finished() || StopRequested();
}

int Program::RunWindow() {
    auto window = platform::Window::Open();
    if (!window) {
        std::fprintf(stderr, "quendar: no display to open a window on; run with --headless instead\n");
        return 1;
    }
    auto renderer = platform::SdlWindowRenderer::Create(*window);
    if (!renderer) return 1;
    engine_->SetRenderer(renderer.get());
    StartFirstScene();
    using platform::SystemClock;
    double last = SystemClock::Seconds(), owed = 0;
    bool done = false;
    engine_->input().BeginFrame();
    while (!done) {
        if (!window->PumpEvents(engine_->input())) break;
        // What the player does elsewhere may change the cloud copy: the next sync reads it again.
        if (window->TakeFocusLost()) CloudSyncManager::Of(*engine_).ForgetLastUpload();
        const double now = SystemClock::Seconds();
        const double delta = now - last;
        last = now;
        // A mode that fills in the level while the options are parsed takes the fixed frames too.
        if (options_.level.empty()) {
            done = RunWindowFrame(delta, true, renderer->OutputSize());
        } else {
            // The runner's battle takes the headless frames, as many as the wall clock
            // owes, drawing the last: one seed and script play the battle they play
            // headless. A few at most, so a slow machine slows the battle rather than stalls.
            owed = std::min(owed + delta, kMostFramesOwed * kHeadlessFrame);
            // With nothing carried over, a gap of 0.04 s owes 2.4 frames: 2 are played and 0.4 of
            // one is kept. A gap of 0.5 s is cut to 4. When none is due, no frame runs and the
            // input gathered waits for a later pass, as only RunWindowFrame begins a new input
            // frame here.
            const int frames = static_cast<int>(owed / kHeadlessFrame);
            owed -= frames * kHeadlessFrame;
            for (int i = 0; i < frames && !done; ++i)
                done = RunWindowFrame(kHeadlessFrame, i == frames - 1, renderer->OutputSize());
        }
        // About 60 frames a second when the renderer does not wait for the display.
        SystemClock::Sleep(1.0 / 60 - (SystemClock::Seconds() - now));
    }
    engine_->Quit();
    // The engine outlives this method and the renderer does not, so the pointer must not stay
    // behind.
    engine_->SetRenderer(nullptr);
    return 0;
}

}  // namespace quendar

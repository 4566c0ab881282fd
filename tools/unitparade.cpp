// Shows every unit template standing, running and attacking, side by side, in
// a window until it is closed (or for --seconds S). With --png PATH the last
// frame is also written as a picture; --headless draws it offscreen instead,
// after S seconds of animation (1.5 by default). --only PREFIX shows only the
// templates whose names start with it ("--only Zombie": the dead).
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>

#include "menus/GameSetup.h"
#include "platform/core/Engine.h"
#include "platform/core/Image.h"
#include "platform/render/SdlWindowRenderer.h"
#include "platform/render/SoftwareRenderer.h"
#include "platform/core/SystemClock.h"
#include "platform/render/Window.h"
#include "units/UnitParade.h"

namespace {

struct Options {
    bool headless = false;
    std::optional<double> seconds;
    std::string png;
    std::string only;
};

// A missing image and a failed write end the same way, so callers hand a capture straight in and
// return the result as the exit code.
int Save(const std::optional<platform::Image>& image, const std::string& path) {
    if (!image || !image->SavePng(path)) {
        std::fprintf(stderr, "unitparade: could not write %s\n", path.c_str());
        return 1;
    }
    std::printf("unitparade: %s\n", path.c_str());
    return 0;
}

int ShowInWindow(platform::Engine& engine, const Options& options) {
    auto window = platform::Window::Open();
    if (!window) {
        std::fprintf(stderr, "unitparade: no display; use --headless --png PATH\n");
        return 1;
    }
    auto renderer = platform::SdlWindowRenderer::Create(*window);
    if (!renderer) return 1;
    engine.SetRenderer(renderer.get());
    double last = platform::SystemClock::Seconds();
    bool ending = false;
    while (!ending) {
        // The input's frame is opened before the window's events are pumped into it, and both come
        // before the engine runs the frame that reads them.
        engine.input().BeginFrame();
        ending = !window->PumpEvents(engine.input()) ||
                 (options.seconds && engine.clock().UnscaledTime() >= *options.seconds);
        // The capture is asked for before the last frame runs. The loop tests the flag at its end,
        // so the frame that finds the window closed or the time used up is still run, and that is
        // the one saved.
        if (ending && !options.png.empty()) renderer->RequestCapture();
        const double now = platform::SystemClock::Seconds();
        engine.RunFrame(now - last);
        last = now;
    }
    const int code = options.png.empty() ? 0 : Save(renderer->Capture(), options.png);
    // The engine outlives this function but the renderer does not, so the engine is made to let go
    // of it before the renderer is destroyed.
    engine.SetRenderer(nullptr);
    return code;
}

int DrawOffscreen(platform::Engine& engine, const Options& options) {
    const double seconds = options.seconds.value_or(1.5);
    // Fixed steps of a sixtieth of a second, about 90 for the default 1.5 seconds, make the
    // animation time in the picture independent of the machine's speed. No renderer is attached
    // meanwhile; the final state alone is drawn.
    for (double t = 0; t < seconds; t += 1.0 / 60) engine.RunFrame(1.0 / 60);
    auto capture = platform::SoftwareRenderer::Create(1920, 1080);
    if (!capture) return 1;
    engine.RenderTo(*capture);
    return Save(capture->Capture(), options.png);
}

}  // namespace

int main(int argc, char** argv) {
    Options options;
    for (int i = 1; i < argc; ++i) {
        if (!std::strcmp(argv[i], "--headless")) options.headless = true;
        else if (!std::strcmp(argv[i], "--png") && i + 1 < argc) options.png = argv[++i];
        else if (!std::strcmp(argv[i], "--seconds") && i + 1 < argc) options.seconds = std::atof(argv[++i]);
        else if (!std::strcmp(argv[i], "--only") && i + 1 < argc) options.only = argv[++i];
        else {
            std::fprintf(stderr, "usage: unitparade [--headless] [--seconds S] [--png PATH] [--only PREFIX]\n");
            return 2;
        }
    }
    // Offscreen drawing has no result but the picture, so it needs a path; in a window the picture
    // is optional. Bad arguments exit with 2, later failures with 1.
    if (options.headless && options.png.empty()) {
        std::fprintf(stderr, "unitparade: --headless needs --png PATH\n");
        return 2;
    }
    platform::Engine engine;
    quendar::GameSetup::RegisterComponents();
    engine.clearColor = platform::Color::Rgb(118, 146, 104);
    if (!quendar::UnitParade::Build(engine, options.only)) return 1;
    return options.headless ? DrawOffscreen(engine, options) : ShowInWindow(engine, options);
}

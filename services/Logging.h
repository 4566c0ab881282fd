#pragma once
// Whether the engine's debug log is on: in developer mode, and always in a
// developer's own run (a debug build, or the program started with --developer).
#include "platform/core/Engine.h"

namespace quendar {

class Logging final : public platform::EngineSystem {
public:
    explicit Logging(platform::Engine&) {}
    // The engine's logging settings.
    static Logging& Of(platform::Engine& engine);

    // Switches the debug log to ShouldHaveLogging; called at start-up and on every developer-mode change.
    static void LoggingSetup(platform::Engine& engine);
    // True in developer mode or in a developer's own run.
    static bool ShouldHaveLogging(platform::Engine& engine);

    // A developer's own run: true in a debug build; the program sets it for --developer.
    bool inEditor = kDebugBuild;

private:
#ifdef NDEBUG
    static constexpr bool kDebugBuild = false;
#else
    static constexpr bool kDebugBuild = true;
#endif
};

}  // namespace quendar

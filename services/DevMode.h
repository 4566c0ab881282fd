#pragma once
// The hidden developer mode of this engine. The switch is kept in the
// preference store as "_isInDevMode" (1 on, anything else off, absent off), so
// it holds across runs; it is read on first use and cached. Everything that
// acts differently for a developer asks IsInDevMode.
#include "platform/core/Engine.h"

namespace quendar {

class DevMode final : public platform::EngineSystem {
public:
    static constexpr const char* kPreferenceKey = "_isInDevMode";

    explicit DevMode(platform::Engine&) {}
    // The engine's developer-mode switch.
    static DevMode& Of(platform::Engine& engine);

    // Whether developer mode is on; the first call reads the preference store.
    static bool IsInDevMode(platform::Engine& engine);
    // Switches developer mode, makes the debug log follow at once, and saves the
    // switch (a failed save is logged and stays pending for the next save).
    static void SetInDevMode(platform::Engine& engine, bool on);

private:
    bool isInDevMode_ = false;
    bool hasLoaded_ = false;
};

}  // namespace quendar

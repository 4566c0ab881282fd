#pragma once
// What the main menu opens with, set by the screens that lead back to it.
#include "platform/core/Engine.h"

namespace quendar {

class MainMenu final : public platform::EngineSystem {
public:
    explicit MainMenu(platform::Engine&) {}
    // The engine's main-menu state.
    static MainMenu& Of(platform::Engine& engine) { return engine.GetOrCreateSystem<MainMenu>(); }

    // When true the main menu opens with its game-mode panel shown.
    bool startWithPlayMenuOpen = false;
};

}  // namespace quendar

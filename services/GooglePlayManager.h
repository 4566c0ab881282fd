#pragma once
// The games service: sign-in, achievements, leaderboards and saved games. For now it
// makes its per-engine record and answers whether the player is signed in.
#include "platform/core/Engine.h"

namespace quendar {

class GooglePlayManager final : public platform::EngineSystem {
public:
    explicit GooglePlayManager(platform::Engine&) {}
    // The engine's GooglePlayManager, made on first use.
    static GooglePlayManager& Of(platform::Engine& engine);
    // Brings the service up at start-up; a second call does nothing more.
    static void Init(platform::Engine& engine);
    // True when the games-service player is signed in.
    static bool CanUseSocialFeatures(platform::Engine& engine);
};

}  // namespace quendar

#pragma once
// Keeps the progress in step with the cloud copy of the saved game. For now it
// only makes its per-engine record; syncing comes with the cloud save.
#include "platform/core/Engine.h"

namespace quendar {

class CloudSyncManager final : public platform::EngineSystem {
public:
    explicit CloudSyncManager(platform::Engine&) {}
    // The engine's CloudSyncManager, made on first use.
    static CloudSyncManager& Of(platform::Engine& engine);
    // Brings the service up at start-up; a second call does nothing more.
    static void Init(platform::Engine& engine);
};

}  // namespace quendar

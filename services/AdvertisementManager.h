#pragma once
// Rewarded video ads. For now it only makes its per-engine record; the ad
// network comes with the ad rewards.
#include "platform/core/Engine.h"

namespace quendar {

class AdvertisementManager final : public platform::EngineSystem {
public:
    explicit AdvertisementManager(platform::Engine&) {}
    // The engine's AdvertisementManager, made on first use.
    static AdvertisementManager& Of(platform::Engine& engine);
    // Brings the service up at start-up; a second call does nothing more.
    static void Init(platform::Engine& engine);
};

}  // namespace quendar

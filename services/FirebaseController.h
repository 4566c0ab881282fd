#pragma once
// Brings up the mobile analytics service: asks it to check its dependencies
// and remembers whether it reported itself available. Until then (and for
// good when it is unavailable) events go to the engine's service alone.
#include "platform/core/Engine.h"

namespace quendar {

class FirebaseController final : public platform::EngineSystem {
public:
    explicit FirebaseController(platform::Engine& engine) : engine_(engine) {}
    // The engine's controller.
    static FirebaseController& Of(platform::Engine& engine);

    // Starts the service's dependency check, once; later calls do nothing.
    void Start();
    // Whether the check has ended with the service available.
    bool IsInitialized() const { return initialized_; }

private:
    platform::Engine& engine_;
    bool started_ = false;
    bool initialized_ = false;
};

}  // namespace quendar

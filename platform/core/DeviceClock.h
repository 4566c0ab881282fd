#pragma once
// The engine's wall clocks, for what the game schedules by the calendar (the
// missions' releases by local time, the daily chest by UTC): the device's own,
// or instants a test or the runner pinned, so a run can be played on any date.
#include <chrono>
#include <optional>

#include "platform/core/Engine.h"

namespace platform {

class DeviceClock final : public EngineSystem {
public:
    explicit DeviceClock(Engine&) {}
    // The engine's clock.
    static DeviceClock& Of(Engine& engine) { return engine.GetOrCreateSystem<DeviceClock>(); }

    // The pinned instant, else the device's local date and time.
    std::chrono::local_seconds Now() const;
    // Pins now to the instant, for the rest of the engine's life.
    void Pin(std::chrono::local_seconds now) { pinned_ = now; }
    // The pinned UTC instant, else the device's UTC time (whole seconds).
    std::chrono::sys_seconds UtcNow() const;
    // Pins UTC now to the instant, until pinned again.
    void PinUtc(std::chrono::sys_seconds now) { pinnedUtc_ = now; }

private:
    std::optional<std::chrono::local_seconds> pinned_;
    std::optional<std::chrono::sys_seconds> pinnedUtc_;
};

}  // namespace platform

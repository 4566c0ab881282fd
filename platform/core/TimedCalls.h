#pragma once
// Timed calls of component methods by name, keyed by (component, name).
// Calls are resolved to the registered method when scheduled. A tick walks a
// snapshot in due order, so calls scheduled while firing wait for the next
// tick; cancelling during a tick only marks.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace platform {

class GameClock;

class TimedCalls {
public:
    explicit TimedCalls(const GameClock& clock) : clock_(clock) {}

    void Schedule(Component& owner, const std::string& method, std::function<void()> call, double delay,
                  double repeatRate, ClockKind clock);
    void Cancel(const Component& owner, const std::string& method);
    void CancelAll(const Component& owner);
    bool IsPending(const Component& owner, const std::string& method) const;
    // Fires every call that is due, on either clock.
    void Tick();
    std::size_t Count() const { return calls_.size(); }

private:
    struct Call {
        AnyLife<Component> owner;
        const Component* ownerKey;
        std::string method;
        std::function<void()> call;
        double due;
        double repeatRate;  // 0: once
        ClockKind clock;
        std::uint64_t sequence;
        bool cancelled = false;
    };
    double Now(ClockKind clock) const;

    const GameClock& clock_;
    std::vector<Call> calls_;
    std::uint64_t sequence_ = 0;
};

}  // namespace platform

/*
 * Runs stored callbacks when their due time on the chosen clock is reached, once or at a fixed
 * interval. Scheduling appends an entry, cancelling marks it, and only the end of a tick removes
 * entries. That order matters because a tick holds indices into the list while callbacks may
 * change it.
 */
#include "platform/core/TimedCalls.h"

#include <algorithm>

#include "platform/core/GameClock.h"
#include "platform/core/GameObject.h"

namespace platform {

double TimedCalls::Now(ClockKind clock) const {
    return clock == ClockKind::Scaled ? clock_.Time() : clock_.UnscaledTime();
}

void TimedCalls::Schedule(Component& owner, const std::string& method, std::function<void()> call, double delay,
                          double repeatRate, ClockKind clock) {
    // ownerKey is only compared, never followed; the AnyLife member tells whether the owner still
    // lives.
    calls_.push_back({AnyLife<Component>(&owner), &owner, method, std::move(call), Now(clock) + std::max(0.0, delay),
                      std::max(0.0, repeatRate), clock, sequence_++});
}

void TimedCalls::Cancel(const Component& owner, const std::string& method) {
    for (auto& c : calls_)
        if (c.ownerKey == &owner && c.method == method) c.cancelled = true;
}

void TimedCalls::CancelAll(const Component& owner) {
    for (auto& c : calls_)
        if (c.ownerKey == &owner) c.cancelled = true;
}

bool TimedCalls::IsPending(const Component& owner, const std::string& method) const {
    return std::any_of(calls_.begin(), calls_.end(), [&](const Call& c) {
        return !c.cancelled && c.ownerKey == &owner && c.method == method && c.owner;
    });
}

void TimedCalls::Tick() {
    std::vector<std::size_t> due;
    for (std::size_t i = 0; i < calls_.size(); ++i)
        if (!calls_[i].cancelled && calls_[i].due <= Now(calls_[i].clock)) due.push_back(i);
    std::sort(due.begin(), due.end(), [&](std::size_t a, std::size_t b) {
        return calls_[a].due != calls_[b].due ? calls_[a].due < calls_[b].due : calls_[a].sequence < calls_[b].sequence;
    });
    // Firing may schedule more calls and grow the vector: copy out what each call needs first.
    for (std::size_t index : due) {
        Call& c = calls_[index];
        if (c.cancelled) continue;
        Component* owner = c.owner.Get();
        if (!owner || owner->gameObject().IsDestroyed()) {
            c.cancelled = true;
            continue;
        }
        std::function<void()> call = c.call;
        // The entry is updated before the call, since c may dangle afterwards and a callback may
        // cancel its own repeat. A repeat fires at most once a tick: due 1.0 at rate 0.5, ticked
        // at 2.2, moves to 1.5 and is still due next tick.
        if (c.repeatRate > 0)
            c.due += c.repeatRate;
        else
            c.cancelled = true;
        call();
    }
    std::erase_if(calls_, [](const Call& c) { return c.cancelled || !c.owner; });
}

}  // namespace platform

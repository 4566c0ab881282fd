#pragma once
// The engine's components in the order they were made, once for every pass of
// a frame (fixed step, update, late update, drawing) and once in all. A
// component whose class leaves a pass to the base class (which does nothing)
// drops out of that pass's list the first time it is called for it, so a
// frame visits only components with something to do in each pass; pooled
// objects by the thousand cost nothing in the passes they skip. Order within a
// pass is the order of making, as it was with one list.
#include <array>
#include <cstdint>
#include <cstring>
#include <vector>

#include "platform/core/Component.h"

namespace platform {

class ComponentLists {
public:
    enum Pass : std::uint8_t { FixedUpdate, Update, LateUpdate, Render, All, kPassCount };

    // Appends the component to every pass.
    void Add(Component& component);
    // Notes that the component's started or active-and-enabled state changed.
    void Refresh(Component& component);
    // Takes the component out of every pass at once (it is being destroyed).
    void Remove(Component& component);
    // Closes the gaps removals left (keeps the order).
    void Compact();
    // The components of one pass, gaps included (nullptr).
    const std::vector<Component*>& Of(Pass pass) const { return lists_[pass]; }

    // Calls `call` for every started, active and enabled component of the pass,
    // in order; components added meanwhile wait for the next walk.
    template <class F>
    void ForEachLive(Pass pass, F&& call) {
        std::vector<Component*>& list = lists_[pass];
        std::vector<std::uint8_t>& live = live_[pass];
        const std::size_t count = list.size();
        for (std::size_t i = NextLive(live, 0, count); i < count; i = NextLive(live, i + 1, count)) {
            Component* c = list[i];
            call(*c);
            if (c->passesLeftToBase_ & (1u << pass)) Drop(pass, i);
        }
    }

private:
    // Component numbers the passes it leaves to the base the same way.
    static_assert(FixedUpdate == 0 && Update == 1 && LateUpdate == 2 && Render == 3);
    static_assert(sizeof(Component::passIndex_) / sizeof(int) == kPassCount);
    void Drop(Pass pass, std::size_t index);
    static bool IsLive(const Component& component) { return component.started_ && component.activeAndEnabled_; }
    // The first live index from `from` on, or count. The inactive pooled components
    // lie in long runs, so the flags are read eight at a time while all are 0.
    static std::size_t NextLive(const std::vector<std::uint8_t>& live, std::size_t from, std::size_t count) {
        std::size_t i = from;
        for (std::uint64_t eight = 0; i + sizeof eight <= count; i += sizeof eight) {
            std::memcpy(&eight, live.data() + i, sizeof eight);
            if (eight != 0) break;
        }
        while (i < count && !live[i]) ++i;
        return i;
    }

    std::array<std::vector<Component*>, kPassCount> lists_;
    // Beside each list, whether its component is started, active and enabled
    // (0 for a gap), kept up to date as that changes: a walk reads these bytes
    // in a row and touches only the components it calls, so the thousands of
    // inactive pooled components cost a byte each, not a visit.
    std::array<std::vector<std::uint8_t>, kPassCount> live_;
    // Each list's first gap (its size when it has none): Compact moves only what lies past it.
    std::array<std::size_t, kPassCount> firstGap_{};
};

}  // namespace platform

#pragma once
// The engine's components in the order they were made, once for every pass of
// a frame (fixed step, update, late update, drawing) and once in all. A
// component whose class leaves a pass to the base class (which does nothing)
// drops out of that pass's list the first time it is called for it, so a
// frame visits only components with something to do in each pass; pooled
// objects by the thousand cost nothing in the passes they skip. Order within a
// pass is the order of making, as it was with one list.
#include <array>
#include <bit>
#include <cstdint>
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
    // Closes the gaps removals left (keeps the order), in each list where they have
    // piled up to a share of it (see kGapShare).
    void Compact();
    // The components of one pass, gaps included (nullptr).
    const std::vector<Component*>& Of(Pass pass) const { return lists_[pass]; }

    // Calls `call` for every started, active and enabled component of the pass,
    // in order; components added meanwhile wait for the next walk.
    template <class F>
    void ForEachLive(Pass pass, F&& call) {
        std::vector<Component*>& list = lists_[pass];
        const LiveBits& live = live_[pass];
        const std::size_t count = list.size();
        const std::size_t words = (count + kWordBits - 1) / kWordBits;
        // A word of 64 flags at a time, passing a run of inactive pooled components in
        // one read. The word is read afresh after each call: a call may switch a later
        // component on or off.
        for (std::size_t word = 0; word < words; ++word) {
            for (std::uint64_t bits = live[word]; bits != 0; ) {
                const std::size_t bit = static_cast<std::size_t>(std::countr_zero(bits));
                const std::size_t i = word * kWordBits + bit;
                // A bit past count belongs to a component added during the walk: it waits.
                if (i >= count) return;
                Component* c = list[i];
                call(*c);
                if (c->passesLeftToBase_ & (1u << pass)) Drop(pass, i);
                bits = live[word] & BitsAbove(bit);
            }
        }
    }

private:
    // Component numbers the passes it leaves to the base the same way.
    static_assert(FixedUpdate == 0 && Update == 1 && LateUpdate == 2 && Render == 3);
    static_assert(sizeof(Component::passIndex_) / sizeof(int) == kPassCount);
    void Drop(Pass pass, std::size_t index);
    static bool IsLive(const Component& component) { return component.started_ && component.activeAndEnabled_; }
    // One bit a component, 64 to a word, in the list's order.
    using LiveBits = std::vector<std::uint64_t>;
    static constexpr std::size_t kWordBits = 64;
    static void SetLive(LiveBits& live, std::size_t index, bool on) {
        const std::uint64_t bit = std::uint64_t{1} << (index % kWordBits);
        std::uint64_t& word = live[index / kWordBits];
        word = on ? word | bit : word & ~bit;
    }
    static bool IsLiveAt(const LiveBits& live, std::size_t index) {
        return (live[index / kWordBits] >> (index % kWordBits)) & 1u;
    }
    // The bits of a word above `bit` (0..63); none above the last.
    static constexpr std::uint64_t BitsAbove(std::size_t bit) { return ~std::uint64_t{1} << bit; }
    // A list is compacted once its gaps are at least one in kGapShare of its slots. A
    // walk passes a gap for a bit, but closing one moves every component past it and
    // writes its index into it; most frames of a battle leave a gap (a new component's
    // first call of a pass it leaves to the base), and compacting at each one moved
    // and wrote some hundred and fifty components a frame.
    static constexpr std::size_t kGapShare = 8;
    // Closes the gaps of one pass's list, keeping the order of what it holds.
    void CompactList(std::size_t pass);

    std::array<std::vector<Component*>, kPassCount> lists_;
    // Beside each list, whether its component is started, active and enabled
    // (0 for a gap), kept up to date as that changes: a walk reads these bits
    // in a row and touches only the components it calls, so the thousands of
    // inactive pooled components cost a bit each, not a visit.
    std::array<LiveBits, kPassCount> live_;
    // Each list's first gap (its size when it has none): Compact moves only what lies past it.
    // Counted in 32 bits, so that the gap counts take no more room beside the lists.
    std::array<std::uint32_t, kPassCount> firstGap_{};
    // Each list's gaps.
    std::array<std::uint32_t, kPassCount> gaps_{};
};

}  // namespace platform

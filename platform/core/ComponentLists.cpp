/*
 * Keeps one list per pass, with a bit beside each slot that says whether its component is live.
 * Removal leaves a null gap, so indices stay put during a walk, and Compact closes gaps later.
 * Slot, live bit and the component's passIndex_ have to change together.
 */
#include "platform/core/ComponentLists.h"

#include <algorithm>

namespace platform {

void ComponentLists::Add(Component& component) {
    for (std::size_t pass = 0; pass < kPassCount; ++pass) {
        // In a list without gaps firstGap_ equals the size, so it moves up with the append;
        // otherwise the new component would be taken for the first gap.
        if (firstGap_[pass] == lists_[pass].size()) ++firstGap_[pass];
        const std::size_t index = lists_[pass].size();
        component.passIndex_[pass] = static_cast<int>(index);
        lists_[pass].push_back(&component);
        if (index % kWordBits == 0) live_[pass].push_back(0);
        SetLive(live_[pass], index, IsLive(component));
    }
}

void ComponentLists::Refresh(Component& component) {
    const bool live = IsLive(component);
    for (std::size_t pass = 0; pass < kPassCount; ++pass) {
        const int index = component.passIndex_[pass];
        if (index >= 0) SetLive(live_[pass], static_cast<std::size_t>(index), live);
    }
}

void ComponentLists::Remove(Component& component) {
    for (std::size_t pass = 0; pass < kPassCount; ++pass)
        if (component.passIndex_[pass] >= 0) Drop(static_cast<Pass>(pass), component.passIndex_[pass]);
}

void ComponentLists::Drop(Pass pass, std::size_t index) {
    Component*& slot = lists_[pass][index];
    slot->passIndex_[pass] = -1;
    slot = nullptr;
    SetLive(live_[pass], index, false);
    firstGap_[pass] = static_cast<std::uint32_t>(std::min<std::size_t>(firstGap_[pass], index));
    ++gaps_[pass];
}

void ComponentLists::Compact() {
    // With a share of 8, 3 gaps compact a list of 24 slots but not one of 25.
    for (std::size_t pass = 0; pass < kPassCount; ++pass)
        if (gaps_[pass] > 0 && gaps_[pass] * kGapShare >= lists_[pass].size()) CompactList(pass);
}

void ComponentLists::CompactList(std::size_t pass) {
    std::vector<Component*>& list = lists_[pass];
    LiveBits& live = live_[pass];
    std::size_t kept = firstGap_[pass];
    for (std::size_t i = kept; i < list.size(); ++i) {
        if (!list[i]) continue;
        list[kept] = list[i];
        // kept never passes i, so no flag is overwritten before it has been read.
        SetLive(live, kept, IsLiveAt(live, i));
        list[kept]->passIndex_[pass] = static_cast<int>(kept);
        ++kept;
    }
    list.resize(kept);
    // The words past the kept ones go, and so do the bits past kept in the last one.
    live.resize((kept + kWordBits - 1) / kWordBits);
    // For 70 kept components two words remain, and the mask leaves the low 6 bits of the second.
    // Add relies on no stale bits there.
    if (kept % kWordBits != 0) live.back() &= (std::uint64_t{1} << (kept % kWordBits)) - 1;
    firstGap_[pass] = static_cast<std::uint32_t>(kept);
    gaps_[pass] = 0;
}

}  // namespace platform

#include "platform/core/ComponentLists.h"

#include <algorithm>

namespace platform {

void ComponentLists::Add(Component& component) {
    for (std::size_t pass = 0; pass < kPassCount; ++pass) {
        if (firstGap_[pass] == lists_[pass].size()) ++firstGap_[pass];
        component.passIndex_[pass] = static_cast<int>(lists_[pass].size());
        lists_[pass].push_back(&component);
        live_[pass].push_back(IsLive(component));
    }
}

void ComponentLists::Refresh(Component& component) {
    const bool live = IsLive(component);
    for (std::size_t pass = 0; pass < kPassCount; ++pass)
        if (component.passIndex_[pass] >= 0) live_[pass][component.passIndex_[pass]] = live;
}

void ComponentLists::Remove(Component& component) {
    for (std::size_t pass = 0; pass < kPassCount; ++pass)
        if (component.passIndex_[pass] >= 0) Drop(static_cast<Pass>(pass), component.passIndex_[pass]);
}

void ComponentLists::Drop(Pass pass, std::size_t index) {
    Component*& slot = lists_[pass][index];
    slot->passIndex_[pass] = -1;
    slot = nullptr;
    live_[pass][index] = 0;
    firstGap_[pass] = std::min(firstGap_[pass], index);
}

void ComponentLists::Compact() {
    for (std::size_t pass = 0; pass < kPassCount; ++pass) {
        std::vector<Component*>& list = lists_[pass];
        std::vector<std::uint8_t>& live = live_[pass];
        std::size_t kept = firstGap_[pass];
        for (std::size_t i = kept; i < list.size(); ++i) {
            if (!list[i]) continue;
            list[kept] = list[i];
            live[kept] = live[i];
            list[kept]->passIndex_[pass] = static_cast<int>(kept);
            ++kept;
        }
        list.resize(kept);
        live.resize(kept);
        firstGap_[pass] = kept;
    }
}

}  // namespace platform

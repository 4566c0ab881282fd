#include "platform/core/ComponentLists.h"

#include <algorithm>

namespace platform {

void ComponentLists::Add(Component& component) {
    for (std::size_t pass = 0; pass < kPassCount; ++pass) {
        if (firstGap_[pass] == lists_[pass].size()) ++firstGap_[pass];
        component.passIndex_[pass] = static_cast<int>(lists_[pass].size());
        lists_[pass].push_back(&component);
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
    firstGap_[pass] = std::min(firstGap_[pass], index);
}

void ComponentLists::Compact() {
    for (std::size_t pass = 0; pass < kPassCount; ++pass) {
        std::vector<Component*>& list = lists_[pass];
        if (firstGap_[pass] == list.size()) continue;
        const auto from = list.begin() + static_cast<std::ptrdiff_t>(firstGap_[pass]);
        list.erase(std::remove(from, list.end(), nullptr), list.end());
        for (std::size_t i = firstGap_[pass]; i < list.size(); ++i) list[i]->passIndex_[pass] = static_cast<int>(i);
        firstGap_[pass] = list.size();
    }
}

}  // namespace platform

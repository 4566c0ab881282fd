#include "platform/core/ComponentLists.h"

#include <algorithm>

namespace platform {

void ComponentLists::Add(Component& component) {
    for (std::size_t pass = 0; pass < kPassCount; ++pass) {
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
    hasGaps_ = true;
}

void ComponentLists::Compact() {
    if (!hasGaps_) return;
    hasGaps_ = false;
    for (std::size_t pass = 0; pass < kPassCount; ++pass) {
        std::vector<Component*>& list = lists_[pass];
        std::erase(list, nullptr);
        for (std::size_t i = 0; i < list.size(); ++i) list[i]->passIndex_[pass] = static_cast<int>(i);
    }
}

}  // namespace platform

#include "units/AnimationList.h"

#include <algorithm>

#include "platform/animation/Animation.h"
#include "platform/animation/TrackEntry.h"

namespace quendar {

AnimationList& AnimationList::operator=(std::initializer_list<std::string> names) {
    Edit() = names;
    return *this;
}

AnimationList& AnimationList::operator=(const std::vector<std::string>& names) {
    Edit() = names;
    return *this;
}

std::vector<std::string>& AnimationList::Edit() {
    lastAsked_ = nullptr;
    return names_;
}

void AnimationList::resize(std::size_t count) { Edit().resize(count); }

bool AnimationList::Contains(const platform::Animation& animation) const {
    if (&animation != lastAsked_) {
        lastAnswer_ = std::find(names_.begin(), names_.end(), animation.name()) != names_.end();
        lastAsked_ = &animation;
    }
    return lastAnswer_;
}

bool AnimationList::Plays(const platform::TrackEntry* entry) const { return entry && Contains(entry->animation()); }

}  // namespace quendar

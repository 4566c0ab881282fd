/*
 * Changes to the names go through Edit, which forgets the last answer and marks the kept emptiness
 * as stale; Answer and NoteEdit fill them in again when next asked.
 */
#include "units/AnimationList.h"

#include <algorithm>

#include "platform/animation/Animation.h"

namespace quendar {

AnimationList& AnimationList::operator=(const AnimationList& other) {
    // Assigning a list to itself skips Edit, so the kept answer survives.
    if (this != &other) Edit() = other.names();
    return *this;
}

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
    edited_ = true;
    return *names_;
}

void AnimationList::resize(std::size_t count) { Edit().resize(count); }

void AnimationList::NoteEdit() const {
    empty_ = names_->empty();
    edited_ = false;
}

bool AnimationList::Answer(const platform::Animation& animation) const {
    lastAnswer_ = std::find(names_->begin(), names_->end(), animation.name()) != names_->end();
    lastAsked_ = &animation;
    return lastAnswer_;
}

}  // namespace quendar

#pragma once
// A list of animation names from a unit's template (its runs, stands,
// attacks, guards...) that the unit asks many times a frame whether a track
// plays one of. The list keeps the animation it answered last and its answer,
// so while a track plays on, the question is one comparison of identities;
// the names are compared again only for another animation or after the list
// was changed. An animation lives as long as its skeleton data, which
// outlives every unit, so an identity is never reused for another one.
#include <cstddef>
#include <initializer_list>
#include <string>
#include <vector>

#include "platform/animation/TrackEntry.h"

namespace quendar {

class AnimationList {
public:
    AnimationList() = default;
    AnimationList(std::initializer_list<std::string> names) : names_(names) {}
    AnimationList& operator=(std::initializer_list<std::string> names);
    AnimationList& operator=(const std::vector<std::string>& names);

    // The names, read as a plain list.
    const std::vector<std::string>& names() const { return names_; }
    operator const std::vector<std::string>&() const { return names_; }
    bool empty() const { return names_.empty(); }
    std::size_t size() const { return names_.size(); }
    const std::string& operator[](std::size_t index) const { return names_[index]; }
    const std::string& front() const { return names_.front(); }
    std::vector<std::string>::const_iterator begin() const { return names_.begin(); }
    std::vector<std::string>::const_iterator end() const { return names_.end(); }

    // The names to change (the settings visitor, a test); the next question is answered afresh.
    std::vector<std::string>& Edit();
    void resize(std::size_t count);

    // Whether the animation is one of the names. Inline: the answer for the
    // animation asked last is most of the calls.
    bool Contains(const platform::Animation& animation) const {
        return &animation == lastAsked_ ? lastAnswer_ : Answer(animation);
    }
    // Whether the entry plays one of the names; false without an entry.
    bool Plays(const platform::TrackEntry* entry) const { return entry && Contains(entry->animation()); }

private:
    // Compares the names and keeps the answer for the animation.
    bool Answer(const platform::Animation& animation) const;

    std::vector<std::string> names_;
    mutable const platform::Animation* lastAsked_ = nullptr;
    mutable bool lastAnswer_ = false;
};

}  // namespace quendar

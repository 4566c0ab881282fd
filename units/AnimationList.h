#pragma once
// A list of animation names from a unit's template (its runs, stands,
// attacks, guards...) that the unit asks many times a frame whether a track
// plays one of. The list keeps the animation it answered last and its answer,
// so while a track plays on, the question is one comparison of identities;
// the names are compared again only for another animation or after the list
// was changed. An animation lives as long as its skeleton data, which
// outlives every unit, so an identity is never reused for another one.
// The names are kept apart from what the questions read, so that a unit's
// lists, side by side, take few cache lines.
#include <cstddef>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "platform/animation/TrackEntry.h"

namespace quendar {

class AnimationList {
public:
    AnimationList() : names_(std::make_unique<std::vector<std::string>>()) {}
    AnimationList(std::initializer_list<std::string> names)
        : names_(std::make_unique<std::vector<std::string>>(names)), empty_(names_->empty()) {}
    AnimationList(const AnimationList& other) : AnimationList() { *this = other.names(); }
    AnimationList& operator=(const AnimationList& other);
    AnimationList& operator=(std::initializer_list<std::string> names);
    AnimationList& operator=(const std::vector<std::string>& names);

    // The names, read as a plain list.
    const std::vector<std::string>& names() const { return *names_; }
    operator const std::vector<std::string>&() const { return *names_; }
    bool empty() const { return Fresh().empty_; }
    std::size_t size() const { return names_->size(); }
    const std::string& operator[](std::size_t index) const { return (*names_)[index]; }
    const std::string& front() const { return names_->front(); }
    std::vector<std::string>::const_iterator begin() const { return names_->begin(); }
    std::vector<std::string>::const_iterator end() const { return names_->end(); }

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
    // Whether the entry plays one of the names at that pace (its time scale): what playing
    // one of them again at that pace would keep.
    bool PlaysAt(const platform::TrackEntry* entry, float pace) const {
        return Plays(entry) && entry->timeScale == pace;
    }

private:
    // Compares the names and keeps the answer for the animation.
    bool Answer(const platform::Animation& animation) const;
    // The list with its kept emptiness brought up to date after an edit.
    const AnimationList& Fresh() const {
        if (edited_) NoteEdit();
        return *this;
    }
    void NoteEdit() const;

    mutable const platform::Animation* lastAsked_ = nullptr;
    std::unique_ptr<std::vector<std::string>> names_;
    mutable bool lastAnswer_ = false;
    // Whether there are no names, kept with the answer: the frame asks it of several lists.
    mutable bool empty_ = true;
    // Edit handed the names out: the kept emptiness is read from them at the next question.
    mutable bool edited_ = false;
};

}  // namespace quendar

#pragma once
// One animation played on a track of an AnimationState: what plays, how fast,
// where it is, how it mixes in, and who listens. Made by the state's set and
// queue calls and owned by the state; the pointer they return stays valid until
// the entry's End has been delivered. To keep one across frames, hold
// `weak_from_this()`: it reads as expired once the state has let go of it.
#include <bit>
#include <cstdint>
#include <functional>
#include <limits>
#include <memory>

#include "platform/animation/Animation.h"

namespace platform {

class TrackEntry;

// Callbacks of an entry or of a whole state; any may be empty. They run only
// inside AnimationState::Update, after the tracks have advanced, and may set,
// queue or clear animations on the same state.
struct AnimationListener {
    std::function<void(TrackEntry&)> onStart;      // the entry became current
    std::function<void(TrackEntry&)> onInterrupt;  // another entry replaced it on its track
    std::function<void(TrackEntry&)> onEnd;        // the state will not play it again
    std::function<void(TrackEntry&)> onComplete;   // it reached its end (once per loop pass)
    std::function<void(TrackEntry&, const EventData&)> onEvent;
};

class TrackEntry : public std::enable_shared_from_this<TrackEntry> {
public:
    TrackEntry(const Animation& animation, int trackIndex, bool loop)
        : loop(loop), animation_(&animation), trackIndex_(trackIndex) {}

    const Animation& animation() const { return *animation_; }
    int trackIndex() const { return trackIndex_; }

    bool loop;
    float timeScale = 1;   // speed of this entry, times the state's
    float trackTime = 0;   // seconds since the entry started, in its own time (setting it skips events)
    float trackEnd = std::numeric_limits<float>::infinity();  // track time at which the track is cleared
    float delay = 0;       // seconds (in the previous entry's track time) before a queued entry starts
    float mixDuration = 0; // crossfade from the entry it replaced
    float mixTime = 0;     // seconds of that crossfade so far
    float alpha = 1;       // strength over the tracks beneath

    // Time within the animation: the track time wrapped for a loop, held at the end otherwise.
    // Kept for the track time and loop it was worked out for: the game asks it many
    // times a frame, and wrapping a loop divides.
    float AnimationTime() const {
        if (std::bit_cast<std::uint32_t>(trackTime) != timeFor_ || loop != loopFor_) {
            timeFor_ = std::bit_cast<std::uint32_t>(trackTime);
            loopFor_ = loop;
            animationTime_ = loop && wrap_.Holds(trackTime) ? wrap_.Wrap(trackTime) : NewAnimationTime();
        }
        return animationTime_;
    }
    // The animation's end time (its duration).
    float AnimationEnd() const { return animation_->duration(); }
    bool IsComplete() const { return trackTime >= AnimationEnd(); }
    bool IsEmptyAnimation() const { return animation_ == &Animation::Empty(); }

    // The entry queued to follow this one, and the one this one is mixing out; nullptr when none.
    TrackEntry* Next() const { return next_.get(); }
    TrackEntry* MixingFrom() const { return mixingFrom_.get(); }

private:
    friend class AnimationState;
    // AnimationTime for a track time outside the loop pass known, which it notes for the following ones.
    float NewAnimationTime() const {
        if (loop) wrap_ = animation_->LoopPassOf(trackTime);
        return animation_->LocalTime(trackTime, loop);
    }

    // Declared together, ahead of the listener: the state reads these of every entry every
    // frame (advancing it, and laying it over the bones), so they share as few cache lines as they can.
    // Track times [quietFrom_, quietTo_) between which an update crosses no key and no end of a
    // pass or of the animation, as worked out by the last update that walked the keys, for a loop
    // flag of quietLoop_ (the flag is public): the whole pass of a keyless loop, from the time
    // reached to the next key otherwise, and from the end on for an entry played out. Empty until one is known.
    float quietFrom_ = std::numeric_limits<float>::infinity();
    float quietTo_ = -std::numeric_limits<float>::infinity();
    std::shared_ptr<TrackEntry> next_;
    std::shared_ptr<TrackEntry> mixingFrom_;
    const Animation* animation_;
    // The loop pass the last track time fell in, so that the following times within it wrap
    // without a division (a loop's time moves on every frame).
    mutable LoopPass wrap_;
    // AnimationTime as of the track time (as bits) and loop it was worked out for; a track time of 0 is 0 either way.
    mutable std::uint32_t timeFor_ = 0;
    mutable float animationTime_ = 0;
    mutable bool loopFor_ = false;
    bool updated_ = false;  // has advanced at least once, so it may have been seen and fired events
    bool quietLoop_ = false;
    int trackIndex_;
    // For a loop with keys: the pass its last update ended in, so that an update within it
    // finds its keys without working the pass out. Empty until one is known.
    LoopPass keyedPass_;

public:
    // Read only when a callback is delivered, so kept after what every frame reads.
    AnimationListener listener;
};

}  // namespace platform

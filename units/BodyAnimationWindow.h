#pragma once
// Whether a body-track entry plays one of some animations and has not yet
// passed a share of it: the test behind "is attacking", "is mining" and the
// special moves of the fighters. Callers that test several lists fetch the
// unit's body entry once and pass it to each. Inline: the fighters ask it many
// times a frame, and mostly the list's remembered answer is no.
#include <string>

#include "platform/animation/TrackEntry.h"
#include "units/AnimationList.h"

namespace quendar {

class BodyAnimationWindow {
public:
    // False without an entry (no skeleton or nothing on the body track).
    static bool Before(const platform::TrackEntry* current, const AnimationList& animations, float share) {
        return animations.Plays(current) && InWindow(*current, share);
    }
    static bool Before(const platform::TrackEntry* current, const std::string& name, float share) {
        return current && current->animation().name() == name && InWindow(*current, share);
    }

private:
    static bool InWindow(const platform::TrackEntry& current, float share) {
        return current.AnimationTime() < share * current.AnimationEnd();
    }
};

}  // namespace quendar

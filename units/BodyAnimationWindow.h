#pragma once
// Whether a body-track entry plays one of some animations and has not yet
// passed a share of it: the test behind "is attacking", "is mining" and the
// special moves of the fighters. Callers that test several lists fetch the
// unit's body entry once and pass it to each.
#include <string>

#include "units/AnimationList.h"

namespace platform {
class TrackEntry;
}

namespace quendar {

class BodyAnimationWindow {
public:
    // False without an entry (no skeleton or nothing on the body track).
    static bool Before(const platform::TrackEntry* current, const AnimationList& animations, float share);
    static bool Before(const platform::TrackEntry* current, const std::string& name, float share);
};

}  // namespace quendar

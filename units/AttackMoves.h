#pragma once
// A fighter's attack moves as one list: the names of several of its animation
// lists (its attacks, second-line and guarded attacks, special moves) together,
// so that "is it in an attack?" is one remembered answer rather than one per
// list. Gathered from the template's lists at each life: nothing changes a
// fighter's lists during one.
#include <initializer_list>

#include "platform/animation/TrackEntry.h"
#include "units/AnimationList.h"

namespace quendar {

class AttackMoves {
public:
    // The names of the lists, in their order, in place of those gathered before.
    void Gather(std::initializer_list<const AnimationList*> lists);
    // Whether the entry plays one of the gathered names; false without an entry.
    bool Plays(const platform::TrackEntry* entry) const { return moves_.Plays(entry); }

private:
    AnimationList moves_;
};

}  // namespace quendar

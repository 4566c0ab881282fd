/*
 * Compares an entry's animation time with a share of its end, after checking that it plays the
 * wanted animation: with an end of 2 and a share of 0.9, 1.7 passes and 1.9 fails.
 */
#include "units/BodyAnimationWindow.h"

#include "platform/animation/TrackEntry.h"

namespace quendar {

namespace {
bool InWindow(const platform::TrackEntry& current, float share) {
    return current.AnimationTime() < share * current.AnimationEnd();
}
}  // namespace

bool BodyAnimationWindow::Before(const platform::TrackEntry* current, const AnimationList& animations, float share) {
    return animations.Plays(current) && InWindow(*current, share);
}

bool BodyAnimationWindow::Before(const platform::TrackEntry* current, const std::string& name, float share) {
    return current && current->animation().name() == name && InWindow(*current, share);
}

}  // namespace quendar

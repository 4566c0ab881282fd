#include "units/BodyAnimationWindow.h"

#include <algorithm>

#include "platform/animation/TrackEntry.h"

namespace quendar {

namespace {
bool InWindow(const platform::TrackEntry& current, float share) {
    return current.AnimationTime() < share * current.AnimationEnd();
}
}  // namespace

bool BodyAnimationWindow::Before(const platform::TrackEntry* current, const std::vector<std::string>& names,
                                 float share) {
    return current && std::find(names.begin(), names.end(), current->animation().name()) != names.end() &&
           InWindow(*current, share);
}

bool BodyAnimationWindow::Before(const platform::TrackEntry* current, const std::string& name, float share) {
    return current && current->animation().name() == name && InWindow(*current, share);
}

}  // namespace quendar

/*
 * Sets the time of the entry already playing on track 0, once, at Start; without a skeleton, state
 * or current entry it does nothing.
 */
#include "hud/SpineAnimationOffset.h"

#include "platform/animation/AnimationState.h"
#include "platform/animation/SkeletonAnimation.h"
#include "platform/core/GameObject.h"

namespace quendar {

void SpineAnimationOffset::Start() {
    auto* skeleton = gameObject().GetComponent<platform::SkeletonAnimation>();
    platform::AnimationState* state = skeleton ? skeleton->state() : nullptr;
    if (platform::TrackEntry* entry = state ? state->GetCurrent(0) : nullptr) entry->trackTime = offset;
}

}  // namespace quendar

/*
 * Replays a skeleton animation through a delayed call that schedules itself again. The wait runs
 * from the start of a play, not its end, so a wait shorter than the animation restarts it midway.
 */
#include "hud/AnimationTimeOffsetForAnimations.h"

#include "platform/animation/AnimationState.h"
#include "platform/animation/SkeletonAnimation.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"

namespace quendar {

AnimationTimeOffsetForAnimations::AnimationTimeOffsetForAnimations() {
    RegisterMethod("SetAnimation", [this] { SetAnimation(); });
}

void AnimationTimeOffsetForAnimations::VisitSettings(platform::SettingsVisitor& s) {
    s("randomPeriodToWaitFor", randomPeriodToWaitFor);
    s("constantPeriodToWaitFor", constantPeriodToWaitFor);
}

void AnimationTimeOffsetForAnimations::OnEnable() {
    auto* skeleton = gameObject().GetComponent<platform::SkeletonAnimation>();
    if (skeleton && skeleton->state()) skeleton->state()->ClearTracks();
    ScheduleNext();
}

void AnimationTimeOffsetForAnimations::SetAnimation() {
    auto* skeleton = gameObject().GetComponent<platform::SkeletonAnimation>();
    if (skeleton && skeleton->state() && !skeleton->animation.empty())
        skeleton->state()->SetAnimation(0, skeleton->animation, false);
    ScheduleNext();
}

void AnimationTimeOffsetForAnimations::ScheduleNext() {
    // Keeps one call pending at a time; without it, enabling the object again would start a second
    // chain beside the first.
    CancelInvoke("SetAnimation");
    // With a random period of 4, a constant of 1 and a draw of 0.5, the wait is 3 seconds.
    Invoke("SetAnimation", engine().random().Value() * randomPeriodToWaitFor + constantPeriodToWaitFor);
}

}  // namespace quendar

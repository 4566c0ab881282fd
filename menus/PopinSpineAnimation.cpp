/*
 * Turns the base class's pop-up rule into a timed pose: Popup restarts a timer, and UpdateFrame,
 * after running the rule, writes the pose for that frame. Awake has to find the pose animator
 * before Start reads its goal time, and Start has to fix the start time before the base Start
 * calls Popdown, which uses it.
 */
#include "menus/PopinSpineAnimation.h"

#include <algorithm>
#include <cmath>

#include "menus/SpineAnimationPoseAnimator.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"

namespace quendar {

void PopinSpineAnimation::VisitSettings(platform::SettingsVisitor& s) {
    s("animateBeforeOffset", animateBeforeOffset);
    s("timeToAnimatorOver", timeToAnimatorOver);
}

void PopinSpineAnimation::Awake() {
    PopinOnMissionsMap::Awake();
    _spineAnimationPoseAnimator = gameObject().GetComponent<SpineAnimationPoseAnimator>();
}

void PopinSpineAnimation::Start() {
    _endAnimationTime = _spineAnimationPoseAnimator ? _spineAnimationPoseAnimator->GetGoalAnimationTime() : 0;
    // A goal at 0.1 with an offset of 0.2 starts at 0, not at -0.1.
    _startAnimationTime = std::max(0.f, _endAnimationTime - animateBeforeOffset);
    PopinOnMissionsMap::Start();
}

// At x = 0.5 this gives sqrt(0.75), about 0.87. A negative x would put a negative number under the
// root, hence the clamp in UpdateFrame.
float PopinSpineAnimation::EaseOut(float x) { return std::sqrt(1 - (x - 1) * (x - 1)); }

void PopinSpineAnimation::UpdateFrame() {
    PopinOnMissionsMap::UpdateFrame();
    if (!_spineAnimationPoseAnimator) return;
    if (!_shouldAnimate) {
        _spineAnimationPoseAnimator->SetAnimationPosition(_startAnimationTime);
        return;
    }
    const float x = timeToAnimatorOver > 0 ? std::clamp(_t / timeToAnimatorOver, 0.f, 1.f) : 1.f;
    // The end of the ease is the goal itself, so the pose comes to rest there.
    _spineAnimationPoseAnimator->SetAnimationPosition(_startAnimationTime +
                                                      (_endAnimationTime - _startAnimationTime) * EaseOut(x));
    // Time is added after the pose is set, so the first frame shows the start pose.
    _t += static_cast<float>(engine().clock().DeltaTime());
}

void PopinSpineAnimation::Popup() {
    _t = 0;
    _shouldAnimate = true;
}

void PopinSpineAnimation::Popdown() {
    if (_spineAnimationPoseAnimator) _spineAnimationPoseAnimator->SetAnimationPosition(_startAnimationTime);
    _shouldAnimate = false;
}

}  // namespace quendar

#pragma once
// A map decoration that grows into place: as it pops up, the pose on the same
// object eases from animateBeforeOffset before its goal to the goal over
// timeToAnimatorOver seconds (a circular ease-out: a fast start, a soft end)
// and rests there; going down snaps it back to its start pose. Its graphics
// stay on.
#include "menus/PopinOnMissionsMap.h"

namespace quendar {

class SpineAnimationPoseAnimator;

class PopinSpineAnimation : public PopinOnMissionsMap {
public:
    void VisitSettings(platform::SettingsVisitor& settings) override;
    void Awake() override;
    void Start() override;
    void UpdateFrame() override;
    void Popup() override;
    void Popdown() override;

    // The circular ease-out at x (0..1): 0 at 0, 1 at 1.
    static float EaseOut(float x);

    float animateBeforeOffset = 0.2f;  // of the animation
    float timeToAnimatorOver = 0.5f;   // seconds

    float _t = 0;
    bool _shouldAnimate = false;
    float _startAnimationTime = 0, _endAnimationTime = 0;

private:
    SpineAnimationPoseAnimator* _spineAnimationPoseAnimator = nullptr;
};

}  // namespace quendar

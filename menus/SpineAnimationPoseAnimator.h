#pragma once
// What a map's pop-in decoration moves on a figure held in a pose: the point of
// the animation shown, and the point the figure is meant to rest at.
namespace quendar {

class SpineAnimationPoseAnimator {
public:
    virtual ~SpineAnimationPoseAnimator() = default;
    // Shows the animation at fraction t of its duration (0 its start, 1 its end).
    virtual void SetAnimationPosition(float t) = 0;
    // The fraction of the animation the figure rests at.
    virtual float GetGoalAnimationTime() = 0;
};

}  // namespace quendar

#pragma once
// A figure of a menu or map scene held still at a chosen point of one
// animation. The pose setters of units, giants and the dead are kinds of it;
// the skeleton is the one named by "skeletonAnimation" (a path from this
// object) or the one on this object.
#include <string>

#include "menus/SpineAnimationPoseAnimator.h"
#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace platform {
class Skeleton;
class SkeletonAnimation;
}  // namespace platform

namespace quendar {

class SpinePose : public platform::Component, public SpineAnimationPoseAnimator {
public:
    void VisitSettings(platform::SettingsVisitor& s) override;

    // Shows the animation at fraction t of its duration and freezes it there;
    // t is kept, and only remembered while the figure is out of sight.
    void SetAnimationPosition(float t) override;
    // animationTime.
    float GetGoalAnimationTime() override;
    // Readies the skeleton on animationToPlay, dresses it and shows the position kept.
    void Setup();
    // The skeleton held; nullptr when there is none.
    platform::SkeletonAnimation* HeldSkeleton();
    // Whether the figure is drawn: its skeleton is shown, its object active and
    // near enough to the camera's view to be seen.
    bool IsShown();

    std::string animationToPlay;
    float animationTime = 0;
    float _animationTimeToShow = 0;
    std::string skeletonAnimationPath;  // setting "skeletonAnimation"; "" is this object's

protected:
    // Puts what the figure wears on it, after the skeleton is readied; nothing by default.
    virtual void Dress(platform::Skeleton&) {}

private:
    platform::Weak<platform::SkeletonAnimation> skeletonAnimation_;
};

}  // namespace quendar

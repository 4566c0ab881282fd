#include "menus/SpinePose.h"

#include <algorithm>
#include <cmath>

#include "platform/animation/SkeletonAnimation.h"
#include "platform/core/Camera.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/ObjectPath.h"
#include "platform/core/Transform.h"

namespace quendar {

namespace {
// How far past the camera's view a figure's feet may stand and parts of it
// still show, in world units at scale 1 (a figure is about 1.5 tall).
constexpr float kReachOutsideView = 2;
// The step that makes a newly set animation pose the skeleton.
constexpr float kPoseStep = 0.01f;
}  // namespace

void SpinePose::VisitSettings(platform::SettingsVisitor& s) {
    s("animationToPlay", animationToPlay);
    s("animationTime", animationTime);
    s("_animationTimeToShow", _animationTimeToShow);
    s("skeletonAnimation", skeletonAnimationPath);
}

float SpinePose::GetGoalAnimationTime() { return animationTime; }

platform::SkeletonAnimation* SpinePose::HeldSkeleton() {
    if (!skeletonAnimation_) {
        platform::GameObject* object = platform::ObjectPath::Find(gameObject(), skeletonAnimationPath);
        if (object) skeletonAnimation_ = object->GetComponent<platform::SkeletonAnimation>();
    }
    return skeletonAnimation_.Get();
}

bool SpinePose::IsShown() {
    platform::SkeletonAnimation* held = HeldSkeleton();
    if (!held || !held->skeleton() || !held->visible || !held->gameObject().activeInHierarchy()) return false;
    const platform::Vec2 scale = held->transform().LossyScale();
    const float reach = kReachOutsideView * std::max(std::fabs(scale.x), std::fabs(scale.y));
    platform::Rect view = engine().mainCamera().VisibleRect();
    view = {view.x - reach, view.y - reach, view.w + 2 * reach, view.h + 2 * reach};
    return view.Contains(held->transform().Position().xy());
}

void SpinePose::Setup() {
    platform::SkeletonAnimation* held = HeldSkeleton();
    if (!held) return;
    if (!held->skeleton()) held->Awake();  // not yet loaded: its object has not been active
    if (!held->skeleton()) return;
    held->timeScale = 1;
    if (!animationToPlay.empty()) held->state()->SetAnimation(0, animationToPlay, held->loop);
    held->Advance(kPoseStep);
    Dress(*held->skeleton());
    SetAnimationPosition(_animationTimeToShow);
}

void SpinePose::SetAnimationPosition(float t) {
    if (!std::isfinite(t)) t = 0;  // a broken tween shows the start rather than no pose at all
    _animationTimeToShow = t;
    if (animationToPlay.empty() || !IsShown()) return;
    platform::SkeletonAnimation* held = HeldSkeleton();
    platform::TrackEntry* entry = held->state()->SetAnimation(0, animationToPlay, false);
    if (!entry) return;
    entry->mixDuration = 0;
    entry->trackTime = t * entry->AnimationEnd();
    held->Advance(kPoseStep);
    held->timeScale = 0;
}

}  // namespace quendar

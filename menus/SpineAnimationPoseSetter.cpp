#include "menus/SpineAnimationPoseSetter.h"

#include "platform/animation/Skeleton.h"
#include "platform/animation/SkeletonAnimation.h"
#include "platform/core/Log.h"

namespace quendar {

void SpineAnimationPoseSetter::VisitSettings(platform::SettingsVisitor& s) {
    SpinePose::VisitSettings(s);
    s("slot_helm", slot_helm);
    s("slot_weapon", slot_weapon);
    s("slot_quiver", slot_quiver);
    s("slot_bag", slot_bag);
    s("slot_arrow", slot_arrow);
}

void SpineAnimationPoseSetter::Start() {
    _animationTimeToShow = animationTime;
    Setup();
}

void SpineAnimationPoseSetter::Update() {
    if (platform::SkeletonAnimation* held = HeldSkeleton()) held->SetEnabled(IsShown());
}

void SpineAnimationPoseSetter::Dress(platform::Skeleton& skeleton) {
    SetSlot(skeleton, "Arrow1", slot_arrow);
    SetSlot(skeleton, "helm", slot_helm);
    SetSlot(skeleton, "weapon", slot_weapon);
    SetSlot(skeleton, "bag", slot_bag);
    SetSlot(skeleton, "Quiver1", slot_quiver);
}

void SpineAnimationPoseSetter::SetSlot(platform::Skeleton& s, const std::string& slot, const std::string& attachment) {
    if (attachment.empty()) return;
    if (!s.SetAttachment(slot, attachment))
        platform::Log::Info("Can't find skin: no attachment \"" + attachment + "\" for slot \"" + slot + "\"");
}

}  // namespace quendar

/*
 * Compares the animator as well as the value, so a replaced animator gets the bool even when it is
 * unchanged.
 */
#include "hud/AnimatorFlag.h"

#include "platform/ui/UiAnimator.h"

namespace quendar {

void AnimatorFlag::Set(platform::UiAnimator* animator, bool value) {
    if (!animator || (value == value_ && setOn_.Get() == animator)) return;
    animator->SetBool(name_, value);
    setOn_ = animator;
    value_ = value;
}

}  // namespace quendar

/*
 * Holds the object's UiAnimator back until this component's next Update; objects without an
 * animator are left alone.
 */
#include "hud/AnimateAfterLoad.h"

#include "platform/core/GameObject.h"
#include "platform/ui/UiAnimator.h"

namespace quendar {

void AnimateAfterLoad::OnEnable() {
    if (auto* animator = gameObject().GetComponent<platform::UiAnimator>()) animator->SetEnabled(false);
}

void AnimateAfterLoad::Update() {
    if (auto* animator = gameObject().GetComponent<platform::UiAnimator>()) animator->SetEnabled(true);
}

}  // namespace quendar

/*
 * Drives scale, opacity and position from one progress value. StartAnimating resets the time and
 * applies the first step, Update adds clamped unscaled time, and Step applies the curves and
 * decides when to finish. Disabling the object stops the run without invoking the finish event.
 */
#include "hud/Animate.h"

#include <algorithm>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectTransform.h"

namespace quendar {

void Animate::VisitSettings(platform::SettingsVisitor& s) {
    s("timeToAnimateIn", timeToAnimateIn);
    scaleCurve.Read(s, "scaleCurve");
    alphaCurve.Read(s, "alphaCurve");
    positionCurve.Read(s, "positionCurve");
    s("anchorOffset", anchorOffset);
    s("setInActiveOnFinish", setInActiveOnFinish);
}

void Animate::Awake() {
    group_ = gameObject().GetComponent<platform::CanvasGroup>();
    rect_ = gameObject().GetComponent<platform::RectTransform>();
    // The resting place is read once, here; later slides and resets are measured from it, not from
    // where the rect then stands.
    if (rect_) place_ = rect_->anchoredPosition;
}

void Animate::OnEnable() { ResetBackToDefaults(); }

void Animate::OnDisable() { animating_ = false; }

void Animate::ResetBackToDefaults() { Apply(1, KitCurve{}, KitCurve{}, KitCurve{}); }

void Animate::StartAnimating() {
    time_ = 0;
    animating_ = true;
    Step(0);
}

float Animate::Progress() const { return timeToAnimateIn > 0 ? platform::Clamp01(time_ / timeToAnimateIn) : 1.0f; }

void Animate::Update() {
    if (animating_) Step(std::min(static_cast<float>(engine().clock().UnscaledDeltaTime()), kLongestStep));
}

void Animate::Step(float seconds) {
    time_ += seconds;
    Apply(Progress(), scaleCurve, alphaCurve, positionCurve);
    // Landing exactly on the end waits one more step: with 0.5 seconds and steps of 0.25, the
    // second step draws progress 1 and the third finishes. A time of 0 finishes inside
    // StartAnimating.
    if (time_ < timeToAnimateIn || (time_ == timeToAnimateIn && timeToAnimateIn > 0)) return;
    // Cleared before the event, so a listener that calls StartAnimating does not have its new run
    // switched off here.
    animating_ = false;
    actionOnFinishedAnimation.Invoke();
    if (setInActiveOnFinish) gameObject().SetActive(false);
}

void Animate::Apply(float r, const KitCurve& scale, const KitCurve& alpha, const KitCurve& position) {
    const float size = scale.Evaluate(r);
    gameObject().transform().SetLocalScale({size, size});
    if (group_) group_->alpha = alpha.Evaluate(r);
    if (rect_ && (anchorOffset.x != 0 || anchorOffset.y != 0)) {
        // With a place at x 100 and an offset of 40, the slide starts at 140; a curve value of
        // 0.25 gives 140 - 40 x 0.25 = 130.
        const float along = position.Evaluate(r);
        const platform::Vec2 from{place_.x + anchorOffset.x, place_.y + anchorOffset.y};
        rect_->anchoredPosition = {from.x + (place_.x - from.x) * along, from.y + (place_.y - from.y) * along};
    }
}

}  // namespace quendar

/*
 * OnEnable moves the rect away and sets the start time, then Update brings it back frame by frame
 * until t reaches 1. The resting place is read once, in Awake, so showing the object again in
 * mid-slide cannot shift it.
 */
#include "hud/EaseUI.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/ui/RectTransform.h"

namespace quendar {

void EaseUI::VisitSettings(platform::SettingsVisitor& s) {
    s("moveFromOffset", moveFromOffset);
    s("timeToInterpolateOver", timeToInterpolateOver);
    s("delay", delay);
}

void EaseUI::Awake() {
    rect_ = gameObject().GetComponent<platform::RectTransform>();
    if (rect_) place_ = rect_->anchoredPosition;
}

void EaseUI::OnEnable() {
    if (!rect_) return;
    rect_->anchoredPosition = {place_.x + moveFromOffset.x, place_.y + moveFromOffset.y};
    startTime_ = engine().clock().UnscaledTime() + delay;
    sliding_ = true;
}

void EaseUI::Update() {
    if (!sliding_) return;
    const double elapsed = engine().clock().UnscaledTime() - startTime_;
    if (elapsed < 0) return;
    const float t = timeToInterpolateOver > 0 ? platform::Clamp01(static_cast<float>(elapsed / timeToInterpolateOver)) : 1;
    // At t = 0.5 this is 0.75, leaving a quarter of the offset; at t = 1 nothing is left.
    const float eased = t * (2 - t);
    rect_->anchoredPosition = {place_.x + moveFromOffset.x * (1 - eased), place_.y + moveFromOffset.y * (1 - eased)};
    if (t >= 1) sliding_ = false;
}

}  // namespace quendar

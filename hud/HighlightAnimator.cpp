/*
 * Moves the highlight card by one number, r, from which ApplyPose derives rotation, position and
 * scale. Awake records the resting pose, StartMove sets the ends and start time of a move, and
 * Update works out r from the time elapsed. Until a move is started both ends are 0, so the card
 * rests.
 */
#include "hud/HighlightAnimator.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiPicture.h"

namespace quendar {

using platform::Vec2;

void HighlightAnimator::VisitSettings(platform::SettingsVisitor& s) {
    s("animateInLength", animateInLength);
    s("animateViewLength", animateViewLength);
    s("goalScale", goalScale);
}

void HighlightAnimator::Awake() {
    _rectTransform = gameObject().GetComponent<platform::RectTransform>();
    // The resting pose has to be read before the first ApplyPose, which overwrites these same
    // values.
    if (const platform::UiPicture* shown = picture.Get()) _originalRotation = shown->rotation;
    if (const platform::RectTransform* rect = _rectTransform.Get()) _originalPosition = rect->anchoredPosition;
    _originalScale = transform().localScale();
}

void HighlightAnimator::AnimateIn() { StartMove(1, 0, animateInLength, false); }

void HighlightAnimator::ViewHighlight() { StartMove(0, 1, animateViewLength, true); }

void HighlightAnimator::StartMove(float from, float to, float length, bool towardsView) {
    r = from;
    _fromR = from;
    _goalR = to;
    _timeAnimationTriggered = engine().clock().UnscaledTime();
    _animationLength = length;
    if (platform::GameObject* button = viewButton.Get()) button->SetActive(!towardsView);
    if (platform::GameObject* button = shareButton.Get()) button->SetActive(towardsView);
    if (platform::GameObject* button = closeButton.Get()) button->SetActive(towardsView);
    // Applied at once, so the starting pose does not wait for the next Update.
    ApplyPose();
}

void HighlightAnimator::Update() {
    const double elapsed = engine().clock().UnscaledTime() - _timeAnimationTriggered;
    // Clamping holds the card at its goal once the move is over; a length of 0 or less jumps
    // straight there.
    const float t = _animationLength > 0 ? std::clamp(static_cast<float>(elapsed / _animationLength), 0.f, 1.f) : 1.f;
    // Laying down over 0.6 s, after 0.15 s t is 0.25 and t^0.4 about 0.57, so r has already
    // dropped from 1 to about 0.43.
    r = _fromR + (_goalR - _fromR) * std::pow(t, kEasePower);
    ApplyPose();
}

void HighlightAnimator::ApplyPose() {
    // About one axis, the quaternion blend to no turn is the angle scaled down.
    if (platform::UiPicture* shown = picture.Get()) shown->rotation = _originalRotation * (1 - r);
    if (platform::RectTransform* rect = _rectTransform.Get()) rect->anchoredPosition = _originalPosition * (1 - r);
    // With a resting scale of 1 and a goalScale of 2, an r of 0.43 gives 1.43.
    transform().SetLocalScale(_originalScale + (Vec2{goalScale, goalScale} - _originalScale) * r);
}

}  // namespace quendar

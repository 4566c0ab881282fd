#pragma once
// The highlight card's move between its resting pose (tilted, in its place on
// the end screen) and the full view (upright, centred, enlarged), on real time
// so that it runs while the game is stopped. r blends the two: 0 rests, 1 is
// the full view; a move eases out (t^0.4). The card's three buttons follow the
// pose it heads for: View while it rests, Share and Close in full view.
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"

namespace platform {
class GameObject;
class RectTransform;
class UiPicture;
}  // namespace platform

namespace quendar {

class HighlightAnimator : public platform::Component {
public:
    static constexpr float kEasePower = 0.4f;

    void VisitSettings(platform::SettingsVisitor& s) override;
    void Awake() override;
    void Update() override;

    // Starts in full view and lays the card down into its resting pose.
    void AnimateIn();
    // Brings the card up into full view (the View button).
    void ViewHighlight();
    // Sets the pose for the blend now (0 rests, 1 full view).
    void ApplyPose();

    float animateInLength = 0.6f;    // s, full view to resting
    float animateViewLength = 0.25f; // s, resting to full view
    float goalScale = 2;
    platform::Weak<platform::GameObject> viewButton, shareButton, closeButton;
    platform::Weak<platform::UiPicture> picture;  // turned with the card

    platform::Weak<platform::RectTransform> _rectTransform;
    float _originalRotation = 0;  // degrees
    platform::Vec2 _originalPosition;
    platform::Vec2 _originalScale{1, 1};
    float r = 0;
    float _fromR = 0, _goalR = 0;
    double _timeAnimationTriggered = 0;
    float _animationLength = 0.25f;

private:
    void StartMove(float from, float to, float length, bool towardsView);
};

}  // namespace quendar

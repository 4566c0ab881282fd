#pragma once
// An entrance animation on its own object: over timeToAnimateIn seconds of
// real time it scales the object by scaleCurve, fades its canvas group by
// alphaCurve and, with an anchorOffset, slides it from its place + offset to
// its place by positionCurve. A frame longer than kLongestStep counts as
// kLongestStep, so a stall does not skip the animation.
#include "hud/KitCurve.h"
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/ui/UiEvent.h"

namespace platform {
class CanvasGroup;
class RectTransform;
}  // namespace platform

namespace quendar {

class Animate : public platform::Component {
public:
    static constexpr float kLongestStep = 0.25f;

    void VisitSettings(platform::SettingsVisitor& settings) override;
    // Takes the canvas group and rect and remembers the rect's place.
    void Awake() override;
    // Shows the object at full size, opaque, in its place.
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    // Starts from the curves' beginning; one step is applied at once.
    void StartAnimating();
    // Full size, opaque, in its place.
    void ResetBackToDefaults();
    bool IsAnimating() const { return animating_; }
    // How far the animation is, 0..1.
    float Progress() const;

    float timeToAnimateIn = 0.3f;
    KitCurve scaleCurve;
    KitCurve alphaCurve;
    KitCurve positionCurve;
    platform::Vec2 anchorOffset;
    bool setInActiveOnFinish = false;
    platform::UiEvent<> actionOnFinishedAnimation;

private:
    // Applies the curves at r.
    void Apply(float r, const KitCurve& scale, const KitCurve& alpha, const KitCurve& position);
    void Step(float seconds);

    platform::CanvasGroup* group_ = nullptr;
    platform::RectTransform* rect_ = nullptr;
    platform::Vec2 place_;
    float time_ = 0;
    bool animating_ = false;
};

}  // namespace quendar

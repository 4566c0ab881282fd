#pragma once
// Slides its object in each time it is shown: from its place + moveFromOffset
// back to its place over timeToInterpolateOver seconds after delay, easing out
// quadratically, on the real clock.
#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace platform {
class RectTransform;
}

namespace quendar {

class EaseUI : public platform::Component {
public:
    void VisitSettings(platform::SettingsVisitor& settings) override;
    // Remembers the rect's place.
    void Awake() override;
    // Jumps to the offset place and starts the slide.
    void OnEnable() override;
    void Update() override;

    platform::Vec2 moveFromOffset;
    float timeToInterpolateOver = 0.2f;
    float delay = 0.1f;

private:
    platform::RectTransform* rect_ = nullptr;
    platform::Vec2 place_;
    double startTime_ = 0;
    bool sliding_ = false;
};

}  // namespace quendar

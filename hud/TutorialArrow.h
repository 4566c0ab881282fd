#pragma once
// The HUD's tutorial arrow: points at a place for a while, then hides itself.
#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace platform {
class Engine;
}

namespace quendar {

class TutorialArrow : public platform::Component {
public:
    void Start() override;
    void FixedUpdate() override;
    void OnDestroy() override;
    void Render(platform::DrawList& list) override;

    // The engine's live TutorialArrow; nullptr when none is.
    static TutorialArrow* Instance(platform::Engine& engine);

    // Shows the arrow with its tip at point for timeToLive seconds of game clock; distance has no effect.
    void PointAt(platform::Vec2 point, float distance, float timeToLive);
    void Hide();

    platform::Vec2 target;
    float timeToLive = 0;
    double pointedAt = 0;
};

}  // namespace quendar

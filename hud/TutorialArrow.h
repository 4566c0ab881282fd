#pragma once
// The HUD's tutorial arrow: drawn from its own place on the screen toward a
// point, with its tip on the point, for a while; then it hides itself.
#include "platform/core/Math.h"
#include "platform/ui/UiGraphic.h"

namespace platform {
class Engine;
}

namespace quendar {

class TutorialArrow : public platform::UiGraphic {
public:
    float length = 90;  // reference units from tail to tip
    float width = 34;   // reference units across the head

    TutorialArrow();
    void Start() override;
    void FixedUpdate() override;
    void OnDestroy() override;
    void Draw(platform::DrawList& list, const platform::DrawKey& key, const platform::Canvas::Node& node) const override;

    // The engine's live TutorialArrow; nullptr when none is.
    static TutorialArrow* Instance(platform::Engine& engine);

    // Shows the arrow with its tip at point (screen pixels) for timeToLive seconds of game clock; distance has no effect.
    void PointAt(platform::Vec2 point, float distance, float timeToLive);
    void Hide();

    platform::Vec2 target;
    float timeToLive = 0;
    double pointedAt = 0;
};

}  // namespace quendar

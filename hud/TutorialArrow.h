#pragma once
// The HUD's tutorial arrow: it grows from its origin toward a point, turned
// along that line, with its tip on the point, for a while of game time; then
// it hides itself. A level that wants it to stay points it again every frame
// with a short time to live, so it vanishes soon after the level stops.
#include "platform/core/Math.h"
#include "platform/core/Object.h"
#include "platform/ui/UiGraphic.h"

namespace platform {
class Engine;
class GameObject;
}  // namespace platform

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

    // Shows the arrow with its tip at point (screen pixels), turned along the line from its
    // origin, for timeToLive seconds of game clock; distance has no effect.
    void PointAt(platform::Vec2 point, float distance, float timeToLive);
    // PointAt for a point of the screen as the battle camera draws it (screen pixels too).
    void PointAtScreenSpaceCamera(platform::Vec2 point, float distance, float timeToLive);
    // PointAt for a point of the battlefield (world units), where the main camera shows it now.
    void PointAtWorldPosition(platform::Vec2 world, float distance, float timeToLive);
    void Hide();

    // The point the arrow grows from; its own place when none is set.
    platform::Weak<platform::GameObject> originTransform;
    platform::Vec2 target;
    // Degrees about the screen axis, of the line from the origin to the target.
    float angle = 0;
    float timeToLive = 0;
    // Game seconds of the last PointAt.
    double timeOfLastPoint = 0;

private:
    platform::Vec2 OriginOnScreen() const;
};

}  // namespace quendar

#pragma once
// The scrolling battle camera. It sits on the camera's object and moves along
// x only, between bounds worked out from the field's two end objects. The
// player scrolls it by dragging the battlefield; code places it with
// SetCameraPosition, and the scroll position follows either way.
#include "battle/Bounds.h"
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"

namespace platform {
class Camera;
class CameraComponent;
}

namespace quendar {

class GameController;

class GameCamera : public platform::Component {
public:
    void VisitSettings(platform::SettingsVisitor& s) override;
    void Awake() override;
    void Start() override;
    void Update() override;

    // Visible width in world units: 2 * orthographic size * aspect.
    float ScreenWidth() const;
    // Moves the camera's x toward x by lerp (limited to 0..1), stops at the
    // bounds and writes the scroll position, which reports back through ScrollRectMove.
    void SetCameraPosition(float x, float lerp);
    // Strictly inside the view across x; y and z are not looked at.
    bool IsOnScreen(platform::Vec3 position) const;
    // The scroll view's report of its normalised position (each axis 0..1).
    void ScrollRectMove(platform::Vec2 position);
    // Places the camera from the scroll position, unless the player controls a
    // unit or the battle is decided.
    void MoveCamera(platform::Vec2 position);
    // Works out the camera bounds and the scroll content from the field's ends.
    void SetUpScrollRect();
    // Stops the scroll view's glide (the pause menu does).
    void StopScrolling() { scrollVelocity_ = 0; }

    const Bounds& CameraBounds() const { return _cameraBounds; }
    platform::Vec2 ScrollNormalizedPosition() const { return scrollNormalized_; }
    float CameraX() const;
    platform::Camera& camera() const;

    // How fast a released drag slows down: the share of its speed left after one second.
    float scrollDecelerationRate = 0.135f;

private:
    void SetScrollNormalizedPosition(platform::Vec2 position);
    void ReadDrag();
    void Glide();
    // World units the scroll content moves per unit of normalised position.
    float ScrollSpan() const { return _cameraBounds.Size().x; }

    platform::Weak<GameController> _gameController;
    Bounds _cameraBounds;
    platform::Weak<platform::CameraComponent> _camera;
    // The scroll view of the whole battlefield, kept here: its normalised
    // position, its glide after a drag, and the pixel sizes of its viewport and content.
    platform::Vec2 scrollNormalized_;
    float scrollVelocity_ = 0;  // normalised units per second
    bool dragging_ = false;
    platform::Vec2 backgroundViewPort;
    platform::Vec2 backgroundContent;
};

}  // namespace quendar

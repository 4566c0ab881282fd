#pragma once
// An orthographic 2D camera: where it looks in the world, how much of the world
// it shows, and the pixel viewport it shows it in. Screen coordinates are pixels
// with the origin at the top-left and y down; world y is up.
#include "platform/core/Math.h"

namespace platform {

class Camera {
public:
    static constexpr float kDefaultOrthographicSize = 5;
    static constexpr float kMinOrthographicSize = 0.01f;  // keeps pixels-per-unit finite

    Camera() = default;
    Camera(Vec2 position, float orthographicSize, Vec2 viewport);

    Vec2 Position() const { return position_; }
    void SetPosition(Vec2 position) { position_ = position; }
    // Half the view height in world units; clamped to kMinOrthographicSize.
    float OrthographicSize() const { return orthographicSize_; }
    void SetOrthographicSize(float size);
    // Viewport in pixels; each side is clamped to at least one pixel.
    Vec2 Viewport() const { return viewport_; }
    void SetViewport(Vec2 pixels);

    float ViewHeight() const { return orthographicSize_ * 2; }
    float ViewWidth() const { return ViewHeight() * Aspect(); }
    float Aspect() const { return viewport_.x / viewport_.y; }
    float PixelsPerUnit() const { return viewport_.y / ViewHeight(); }
    // The world rectangle in view (lower-left corner and size).
    Rect VisibleRect() const;

    Vec2 WorldToScreen(Vec2 world) const;
    Vec2 ScreenToWorld(Vec2 screen) const;

private:
    Vec2 position_;
    float orthographicSize_ = kDefaultOrthographicSize;
    Vec2 viewport_{1280, 720};
};

}  // namespace platform

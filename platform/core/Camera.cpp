/*
 * Maps between world units and pixels around the viewport's centre, with one scale for both axes
 * and both directions.
 */
#include "platform/core/Camera.h"

namespace platform {

Camera::Camera(Vec2 position, float orthographicSize, Vec2 viewport) : position_(position) {
    SetOrthographicSize(orthographicSize);
    SetViewport(viewport);
}

void Camera::SetOrthographicSize(float size) { orthographicSize_ = std::max(size, kMinOrthographicSize); }

void Camera::SetViewport(Vec2 pixels) { viewport_ = {std::max(pixels.x, 1.f), std::max(pixels.y, 1.f)}; }

Rect Camera::VisibleRect() const {
    const float w = ViewWidth();
    const float h = ViewHeight();
    return {position_.x - w / 2, position_.y - h / 2, w, h};
}

Vec2 Camera::WorldToScreen(Vec2 world) const {
    const float ppu = PixelsPerUnit();
    // The y term is subtracted because screen y runs down. With the default size 5 and a 1280x720
    // viewport the scale is 72, so a camera at the origin puts world (1, 1) at pixel (712, 288).
    return {viewport_.x / 2 + (world.x - position_.x) * ppu, viewport_.y / 2 - (world.y - position_.y) * ppu};
}

Vec2 Camera::ScreenToWorld(Vec2 screen) const {
    const float ppu = PixelsPerUnit();
    return {position_.x + (screen.x - viewport_.x / 2) / ppu, position_.y - (screen.y - viewport_.y / 2) / ppu};
}

}  // namespace platform

#pragma once
// The depth rule of the battle: an object's z equals its height y (plus a small
// offset where it must sit just before or behind another), so that lower on the
// field is nearer the viewer and drawn in front.
#include "platform/core/GameObject.h"

namespace quendar {

class RenderLayer {
public:
    // z becomes y; x and y are kept.
    static void SetRenderLayer(platform::GameObject& object, float y);
    // z becomes the reference's y plus offset (the object's own y when there is
    // no reference); the position is written only when it changes.
    // Inline, with one read of the place and one test: every unit asks it of
    // itself every frame, and a unit standing still is already at its own depth.
    static void SetRenderLayer(platform::GameObject& object, const platform::GameObject* reference, float offset) {
        platform::Transform& place = object.transform();
        const platform::Vec3 current = place.Position();
        const float y = reference ? reference->transform().Position().y : current.y;
        const platform::Vec3 wanted{current.x, current.y, y + offset};
        if (!(wanted == current)) place.SetPosition(wanted);
    }
    // The z the rule gives an object placed by the reference: its y plus offset.
    static float DepthOf(const platform::GameObject& reference, float offset) {
        return reference.transform().Position().y + offset;
    }
    // Sorting order for height y: -100 * y to the nearest integer, halves to even.
    static int LayerOrder(float y);
};

}  // namespace quendar

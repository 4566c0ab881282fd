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
    // Inline: every unit asks it of itself every frame, and a unit standing
    // still is already at its own depth.
    static void SetRenderLayer(platform::GameObject& object, const platform::GameObject* reference, float offset) {
        if (!reference && AtOwnDepth(object.transform().Position(), offset)) return;
        SetRenderLayerFrom(object, reference, offset);
    }
    // The z the rule gives an object placed by the reference: its y plus offset.
    static float DepthOf(const platform::GameObject& reference, float offset) {
        return reference.transform().Position().y + offset;
    }
    // Sorting order for height y: -100 * y to the nearest integer, halves to even.
    static int LayerOrder(float y);

private:
    // Whether the place is what a reference-less call would write (the same test as its own).
    static bool AtOwnDepth(const platform::Vec3& at, float offset) {
        return platform::Vec3{at.x, at.y, at.y + offset} == at;
    }
    static void SetRenderLayerFrom(platform::GameObject& object, const platform::GameObject* reference, float offset);
};

}  // namespace quendar

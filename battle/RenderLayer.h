#pragma once
// The depth rule of the battle: an object's z equals its height y (plus a small
// offset where it must sit just before or behind another), so that lower on the
// field is nearer the viewer and drawn in front.
namespace platform {
class GameObject;
}

namespace quendar {

class RenderLayer {
public:
    // z becomes y; x and y are kept.
    static void SetRenderLayer(platform::GameObject& object, float y);
    // z becomes the reference's y plus offset (the object's own y when there is
    // no reference); the position is written only when it changes.
    static void SetRenderLayer(platform::GameObject& object, const platform::GameObject* reference, float offset);
    // Sorting order for height y: -100 * y to the nearest integer, halves to even.
    static int LayerOrder(float y);
};

}  // namespace quendar

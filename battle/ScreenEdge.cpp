/*
 * Turns the size setting into half extents scaled by the object's world scale; the absolute values
 * keep a mirrored object's extents from going negative.
 */
#include "battle/ScreenEdge.h"

#include "platform/core/GameObject.h"

namespace quendar {

void ScreenEdge::VisitSettings(platform::SettingsVisitor& s) { s("size", size); }

Bounds ScreenEdge::WorldBounds() const {
    const platform::Vec2 scale = transform().LossyScale();
    return {transform().Position().xy(), {size.x * 0.5f * std::abs(scale.x), size.y * 0.5f * std::abs(scale.y)}};
}

}  // namespace quendar

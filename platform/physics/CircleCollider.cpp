/*
 * Supplies a circle's unscaled radius to the base class, which scales and places it.
 */
#include "platform/physics/CircleCollider.h"

#include <string>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"

namespace platform {

void CircleCollider::SetRadius(float radius) {
    // Negated so that NaN, which compares false, is refused too.
    if (!(radius > 0)) {
        Log::Error(gameObject().name() + ": a circle collider's radius must be above 0, not " + std::to_string(radius));
        return;
    }
    radius_ = radius;
    // Must follow the store: the base reads the new radius back through LocalShape.
    ShapeChanged();
}

void CircleCollider::VisitSettings(SettingsVisitor& settings) {
    Collider::VisitSettings(settings);
    settings("radius", radius_);
}

std::string CircleCollider::CheckSettings() const { return radius_ > 0 ? "" : "radius must be above 0"; }

Collider::Shape CircleCollider::LocalShape() const { return {true, {}, radius_}; }

}  // namespace platform

/*
 * Holds a box's size and hands the base class half sizes to build its fixture from.
 */
#include "platform/physics/BoxCollider.h"

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"

namespace platform {
namespace {
// NaN compares false, so it is refused too.
bool ValidSize(Vec2 size) { return size.x > 0 && size.y > 0; }
}  // namespace

void BoxCollider::SetSize(Vec2 size) {
    if (!ValidSize(size)) {
        Log::Error(gameObject().name() + ": a box collider's size must be above 0 on both sides");
        return;
    }
    size_ = size;
    ShapeChanged();
}

void BoxCollider::VisitSettings(SettingsVisitor& settings) {
    Collider::VisitSettings(settings);
    settings("size", size_);
}

std::string BoxCollider::CheckSettings() const { return ValidSize(size_) ? "" : "size must be above 0 on both sides"; }

// Half sizes reach from the centre to each side: a size of 1 by 3 gives 0.5 by 1.5.
Collider::Shape BoxCollider::LocalShape() const { return {false, size_ / 2, 0}; }

}  // namespace platform

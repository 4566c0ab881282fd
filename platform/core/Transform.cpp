#include "platform/core/Transform.h"

#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Numeric.h"

namespace platform {
namespace {
const Transform* ParentTransform(const GameObject* owner) {
    return owner && owner->parent() ? &owner->parent()->transform() : nullptr;
}

// Game code sets many placements every frame to what they already are (a unit's
// scale, a bar on its unit): storing the same bits again moves nothing, so the
// subtree's world placements are kept rather than worked out afresh.
bool SamePlacement(Vec2 x, Vec2 y) { return SameBits(x.x, y.x) && SameBits(x.y, y.y); }
bool SamePlacement(Vec3 x, Vec3 y) { return SamePlacement(x.xy(), y.xy()) && SameBits(x.z, y.z); }
}  // namespace

void Transform::SetLocalPosition(Vec3 local) {
    if (SamePlacement(local, localPosition_)) return;
    localPosition_ = local;
    MarkLocalChanged();
}

void Transform::SetLocalRotation(float degrees) {
    if (SameBits(degrees, localRotation_)) return;
    localRotation_ = degrees;
    MarkLocalChanged();
}

void Transform::SetLocalScale(Vec2 scale) {
    if (SamePlacement(scale, localScale_)) return;
    localScale_ = scale;
    MarkLocalChanged();
}

void Transform::MarkMoved() {
    if (worldStale_) return;
    worldStale_ = true;
    if (!owner_) return;
    for (GameObject* child : owner_->children()) child->transform().MarkMoved();
}

void Transform::WorkOutWorld() const {
    const Transform* parent = ParentTransform(owner_);
    // The parent first, so that no fresh transform hangs under a stale one.
    if (parent) parent->RefreshWorld();
    if (!parent)
        position_ = localPosition_;
    else
        position_ = Vec3{parent->TransformPoint(localPosition_.xy()), parent->position_.z + localPosition_.z};
    rotation_ = localRotation_ + (parent ? parent->rotation_ : 0.f);
    const Vec2 s = parent ? parent->lossyScale_ : Vec2{1, 1};
    lossyScale_ = {s.x * localScale_.x, s.y * localScale_.y};
    worldStale_ = false;
}

Vec2 Transform::TransformPoint(Vec2 local) const {
    Vec2 p = RotateDegrees({local.x * localScale_.x, local.y * localScale_.y}, localRotation_) + localPosition_.xy();
    const Transform* parent = ParentTransform(owner_);
    return parent ? parent->TransformPoint(p) : p;
}

Vec2 Transform::InverseTransformPoint(Vec2 world) const {
    const Transform* parent = ParentTransform(owner_);
    Vec2 p = (parent ? parent->InverseTransformPoint(world) : world) - localPosition_.xy();
    p = RotateDegrees(p, -localRotation_);
    return {localScale_.x != 0 ? p.x / localScale_.x : 0, localScale_.y != 0 ? p.y / localScale_.y : 0};
}

void Transform::SetPosition(Vec3 world) {
    const Transform* parent = ParentTransform(owner_);
    if (!parent)
        SetLocalPosition(world);
    else
        SetLocalPosition(Vec3{parent->InverseTransformPoint(world.xy()), world.z - parent->WorldZ()});
}

}  // namespace platform

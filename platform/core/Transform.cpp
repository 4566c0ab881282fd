#include "platform/core/Transform.h"

#include <cmath>

#include "platform/core/GameObject.h"

namespace platform {
namespace {
const Transform* ParentTransform(const GameObject* owner) {
    return owner && owner->parent() ? &owner->parent()->transform() : nullptr;
}
}  // namespace

Vec2 Transform::TransformPoint(Vec2 local) const {
    Vec2 p = RotateDegrees({local.x * localScale.x, local.y * localScale.y}, localRotation) + localPosition.xy();
    const Transform* parent = ParentTransform(owner_);
    return parent ? parent->TransformPoint(p) : p;
}

Vec2 Transform::InverseTransformPoint(Vec2 world) const {
    const Transform* parent = ParentTransform(owner_);
    Vec2 p = (parent ? parent->InverseTransformPoint(world) : world) - localPosition.xy();
    p = RotateDegrees(p, -localRotation);
    return {localScale.x != 0 ? p.x / localScale.x : 0, localScale.y != 0 ? p.y / localScale.y : 0};
}

Vec3 Transform::Position() const {
    const Transform* parent = ParentTransform(owner_);
    if (!parent) return localPosition;
    return Vec3{parent->TransformPoint(localPosition.xy()), parent->WorldZ() + localPosition.z};
}

float Transform::WorldZ() const {
    const Transform* parent = ParentTransform(owner_);
    return parent ? parent->WorldZ() + localPosition.z : localPosition.z;
}

void Transform::SetPosition(Vec3 world) {
    const Transform* parent = ParentTransform(owner_);
    if (!parent) {
        localPosition = world;
        return;
    }
    localPosition = Vec3{parent->InverseTransformPoint(world.xy()), world.z - parent->WorldZ()};
}

float Transform::Rotation() const {
    const Transform* parent = ParentTransform(owner_);
    return localRotation + (parent ? parent->Rotation() : 0.f);
}

Vec2 Transform::LossyScale() const {
    const Transform* parent = ParentTransform(owner_);
    Vec2 s = parent ? parent->LossyScale() : Vec2{1, 1};
    return {s.x * localScale.x, s.y * localScale.y};
}

}  // namespace platform

#include "platform/core/Transform.h"

#include <cmath>

#include "platform/core/GameObject.h"

namespace platform {
namespace {
const Transform* ParentTransform(const GameObject* owner) {
    return owner && owner->parent() ? &owner->parent()->transform() : nullptr;
}
}  // namespace

void Transform::SetLocalPosition(Vec3 local) {
    localPosition_ = local;
    MarkMoved();
}

void Transform::SetLocalRotation(float degrees) {
    localRotation_ = degrees;
    MarkMoved();
}

void Transform::SetLocalScale(Vec2 scale) {
    localScale_ = scale;
    MarkMoved();
}

void Transform::MarkMoved() {
    if (positionStale_) return;
    positionStale_ = true;
    if (!owner_) return;
    for (GameObject* child : owner_->children()) child->transform().MarkMoved();
}

void Transform::RefreshPosition() const {
    const Transform* parent = ParentTransform(owner_);
    if (!parent) {
        position_ = localPosition_;
    } else {
        // The parent first, so that no fresh transform hangs under a stale one.
        const float parentZ = parent->Position().z;
        position_ = Vec3{parent->TransformPoint(localPosition_.xy()), parentZ + localPosition_.z};
    }
    positionStale_ = false;
}

Vec2 Transform::TransformPoint(Vec2 local) const {
    // Up the parents in a loop rather than by recursion: the same steps, asked thousands of times a frame.
    Vec2 p = local;
    for (const Transform* t = this; t; t = ParentTransform(t->owner_))
        p = RotateDegrees({p.x * t->localScale_.x, p.y * t->localScale_.y}, t->localRotation_) + t->localPosition_.xy();
    return p;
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

float Transform::Rotation() const {
    const Transform* parent = ParentTransform(owner_);
    return localRotation_ + (parent ? parent->Rotation() : 0.f);
}

Vec2 Transform::LossyScale() const {
    const Transform* parent = ParentTransform(owner_);
    Vec2 s = parent ? parent->LossyScale() : Vec2{1, 1};
    return {s.x * localScale_.x, s.y * localScale_.y};
}

}  // namespace platform

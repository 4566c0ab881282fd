#pragma once
// Local placement of an object relative to its parent: position (z orders
// depth where a renderer asks for it), rotation about z in degrees, scale.
#include "platform/core/Math.h"

namespace platform {

struct Transform {
    Vec3 localPosition;
    float localRotation = 0;
    Vec2 localScale{1, 1};

    // World placement, through the owning object's parents.
    Vec3 Position() const;
    // The world z: the sum of the local z values from the root down.
    float WorldZ() const;
    void SetPosition(Vec3 world);
    void SetPosition(Vec2 world) { SetPosition(Vec3{world, Position().z}); }
    float Rotation() const;
    Vec2 LossyScale() const;
    Vec2 TransformPoint(Vec2 local) const;
    Vec2 InverseTransformPoint(Vec2 world) const;

private:
    friend class GameObject;
    const class GameObject* owner_ = nullptr;
};

}  // namespace platform

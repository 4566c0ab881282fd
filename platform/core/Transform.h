#pragma once
// Local placement of an object relative to its parent: position (z orders
// depth where a renderer asks for it), rotation about z in degrees, scale.
#include <cstdint>

#include "platform/core/Math.h"

namespace platform {

struct Transform {
    const Vec3& localPosition() const { return localPosition_; }
    void SetLocalPosition(Vec3 local);
    float localRotation() const { return localRotation_; }
    void SetLocalRotation(float degrees);
    Vec2 localScale() const { return localScale_; }
    void SetLocalScale(Vec2 scale);

    // World placement, through the owning object's parents.
    Vec3 Position() const {
        RefreshWorld();
        return position_;
    }
    // The world z: the sum of the local z values from the root down.
    float WorldZ() const { return Position().z; }
    void SetPosition(Vec3 world);
    void SetPosition(Vec2 world) { SetPosition(Vec3{world, Position().z}); }
    float Rotation() const {
        RefreshWorld();
        return rotation_;
    }
    Vec2 LossyScale() const {
        RefreshWorld();
        return lossyScale_;
    }
    Vec2 TransformPoint(Vec2 local) const;
    Vec2 InverseTransformPoint(Vec2 world) const;

    // Counts the changes of the local placement and of the parent: an equal
    // count means the placement relative to the parent is as it was, so code
    // that keeps what it worked out from it can tell when to work it out again.
    std::uint32_t localChanges() const { return localChanges_; }

private:
    friend class GameObject;
    // The world placement is read far more often than anything moves, so it is
    // kept and worked out again only after this transform or a parent changed.
    // A stale transform's whole subtree is stale too, so marking stops at the
    // first stale one.
    void MarkMoved();
    // The local placement or the parent changed.
    void MarkLocalChanged() {
        ++localChanges_;
        MarkMoved();
    }
    void RefreshWorld() const {
        if (worldStale_) WorkOutWorld();
    }
    void WorkOutWorld() const;

    // The owner and the stale flag first: marking a subtree reads only them and
    // the owner's children, which the owner keeps just before its transform.
    const class GameObject* owner_ = nullptr;
    mutable bool worldStale_ = true;
    std::uint32_t localChanges_ = 0;
    Vec3 localPosition_;
    float localRotation_ = 0;
    Vec2 localScale_{1, 1};
    mutable Vec3 position_;
    mutable float rotation_ = 0;
    mutable Vec2 lossyScale_{1, 1};
};

}  // namespace platform

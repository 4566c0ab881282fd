#pragma once
// A collision shape on an object: the base of BoxCollider and CircleCollider.
// It joins the Rigidbody on its own object or the nearest parent; without one
// it gets a static body of its own. Its layer and tag are its object's. It
// takes part in the physics while it is enabled and its object active; a
// trigger collider reports touches through Component::OnTriggerEnter and
// OnTriggerExit on its object's and the other object's components.
//
// Geometry follows the transforms: the offset and size are in the object's
// own units and scale with it; a collider on a child moves with the child
// (bone followers) and the fixture is reshaped before each step.
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Math.h"

class b2Body;
class b2Fixture;

namespace platform {

class GameObject;
class PhysicsWorld;
class Rigidbody;

class Collider : public Component {
public:
    bool isTrigger() const { return isTrigger_; }
    // Changing it ends the collider's touches silently; those that go on enter again.
    void SetTrigger(bool trigger);
    Vec2 offset() const { return offset_; }
    void SetOffset(Vec2 offset);

    int layer() const;
    const std::string& tag() const;
    bool CompareTag(const std::string& tag) const { return this->tag() == tag; }
    // The body it is part of, or nullptr while it has none or only its own static one.
    Rigidbody* attachedRigidbody() const { return attached_; }
    // The axis-aligned world box around the shape, from the transforms as they are now.
    Rect WorldBounds() const;

    void VisitSettings(SettingsVisitor& settings) override;
    void OnEnable() override;
    void OnDisable() override;

    // Physics hooks, called by PhysicsWorld and Rigidbody.
    // Before each step: follows layer, placement and a new parent body.
    void SyncToTransform();
    // Its body is being destroyed with the fixture on it.
    void ReleaseFixture();
    // Leaves its body and joins the nearest one again.
    void Reattach();
    bool HasFixture() const { return fixture_ != nullptr; }
    // The layer its fixture was filtered with.
    int filterLayer() const { return filterLayer_; }
    b2Fixture* fixture() const { return fixture_; }

protected:
    // The size of the shape in the object's units, before offset and scale.
    struct Shape {
        bool circle = false;
        Vec2 halfSize;
        float radius = 0;
    };
    virtual Shape LocalShape() const = 0;
    // A subclass changed its size: the fixture follows at once.
    void ShapeChanged();

private:
    // The shape as it lies in its body's frame.
    struct Placement {
        bool circle = false;
        Vec2 center;
        float angle = 0;  // degrees
        Vec2 halfSize;
        float radius = 0;
        bool operator==(const Placement&) const = default;
    };
    // False when bodyObject is no longer its own object or an ancestor.
    bool PlacementIn(const GameObject& bodyObject, Placement& placement) const;
    // What PlacementIn read is as it was at the last KeepPlacementSource for this body's object.
    bool PlacementSourceHolds(const GameObject& bodyObject) const;
    void KeepPlacementSource(const GameObject& bodyObject);
    // SyncToTransform once something may have changed, told whether the placement's
    // source held; kept out of line so that the check before it stays a small function.
    [[gnu::noinline]] void FollowChanges(bool held);
    int CheckedLayer() const;
    void CreateFixture();
    void DestroyFixture();
    void Reshape(const Placement& placement);
    void FollowOwnBody();

    // What the check before every step reads comes first, together, so that a collider
    // holding still costs it as few cache lines as it can.
    b2Fixture* fixture_ = nullptr;
    b2Body* ownBody_ = nullptr;  // the static body of a collider with no Rigidbody above it
    // Its own object and its body's, as when the fixture was made: kept here so that the
    // check reads neither this component's first line nor the body's component.
    const GameObject* ownObject_ = nullptr;
    const GameObject* bodyObject_ = nullptr;
    int filterLayer_ = 0;
    bool placementSourceKept_ = false;
    // What the last placement was worked out from: the local placements between
    // the collider's object and its body's, each as its count of changes, and the
    // body object's world scale. The shape is synced before every step and most
    // figures' shapes hold still, so while these stay the placement is not worked
    // out again. A chain deeper than the kept links is worked out every step.
    struct PlacementLink {
        const Transform* transform = nullptr;
        std::uint32_t changes = 0;
    };
    static constexpr std::size_t kKeptLinks = 4;
    Vec2 placedBodyScale_;
    std::size_t placedLinks_ = 0;
    std::array<PlacementLink, kKeptLinks> placedFrom_{};
    Rigidbody* attached_ = nullptr;
    bool isTrigger_ = false;
    Vec2 offset_;
    PhysicsWorld* world_ = nullptr;
    Placement placement_;
    Vec2 ownBodyPosition_;
    float ownBodyRotation_ = 0;
};

}  // namespace platform

#pragma once
// A physics body for its object and the colliders on it and below it.
// The body is made when the object first wakes, from the object's transform;
// it takes part in the simulation while it is simulated, enabled and its
// object active, and is destroyed with the object. After each step the
// object follows the body; a transform moved by code moves the body before
// the next step (a teleport).
//
// The interface is the world's own (no Box2D type in it), so that a body that
// needs only force, drag and velocity can later be integrated without Box2D
// with the same formula: v += dt * (gravity * gravityScale + force / mass),
// then v *= 1 / (1 + dt * linearDrag).
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Numeric.h"
#include "platform/physics/PhysicsWorld.h"

class b2Body;

namespace platform {

class Collider;

enum class ForceMode {
    Force,    // newtons, over the next step
    Impulse,  // newton-seconds, at once
};

class Rigidbody : public Component {
public:
    BodyType bodyType() const { return bodyType_; }
    // Changing the type ends the body's touches silently; those that go on enter again.
    void SetBodyType(BodyType type);
    // A body that is not simulated neither moves nor touches anything.
    bool simulated() const { return simulated_; }
    void SetSimulated(bool simulated);
    // Kilograms, above 0; the colliders place the centre of mass.
    float mass() const { return mass_; }
    void SetMass(float mass);
    float gravityScale() const { return gravityScale_; }
    void SetGravityScale(float scale);
    // Per second: each step multiplies the velocity by 1 / (1 + dt * drag).
    float linearDrag() const { return linearDrag_; }
    // Game code often sets the same drag step after step: an equal one is left as it is, inline.
    void SetLinearDrag(float drag) {
        if (!SameBits(drag, linearDrag_)) ChangeLinearDrag(drag);
    }
    bool freezeRotation() const { return freezeRotation_; }
    void SetFreezeRotation(bool freeze);

    // Metres a second.
    Vec2 velocity() const;
    void SetVelocity(Vec2 velocity);
    // Counts from the next step; forces are cleared after each step.
    void AddForce(Vec2 force, ForceMode mode = ForceMode::Force);
    // The body's world position and rotation (degrees).
    Vec2 position() const;
    float rotation() const;
    // Teleports body and object at once (the object keeps its z) and wakes the body.
    void SetPosition(Vec2 position);
    void SetRotation(float degrees);

    void VisitSettings(SettingsVisitor& settings) override;
    std::string CheckSettings() const override;
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    // Physics hooks, called by PhysicsWorld and Collider.
    // The Box2D body, made on first use once the object has woken; nullptr before.
    b2Body* Body();
    void AttachCollider(Collider& collider);
    void DetachCollider(Collider& collider);
    // The colliders' shapes changed: mass stays as set, its centre follows them.
    void UpdateMass();
    // A collider was reshaped: the centre of mass is placed again, and the fixtures'
    // broad-phase boxes refitted, once per sync however many of them moved.
    // Both are asked of every body before every step and rarely have work: the test is inline.
    void MarkShapesChanged() { shapesChanged_ = refitPending_ = true; }
    void RefitIfShapesChanged() {
        if (refitPending_) Refit();
    }
    void UpdateMassIfShapesChanged() {
        if (shapesChanged_) UpdateMass();
    }
    // Before the step: moves the body to a transform that code moved.
    void FollowTransform();
    // After the step: moves the object to the body.
    void WriteBackPose();

    static const char* BodyTypeName(BodyType type);

private:
    // Refits the fixtures' broad-phase boxes, once the body exists.
    void Refit();
    // SetLinearDrag to a new value: refused when negative.
    void ChangeLinearDrag(float drag);
    void ApplyEnabled();
    void AdoptCollidersBelow();
    void NoteSyncedPose();

    // What the sync before and after every step reads comes first, together, so that a
    // body costs the step as few cache lines as it can; the settings follow.
    b2Body* body_ = nullptr;
    // The object's transform, kept once the body is made beside what the syncs read, so
    // that they read no other line of the component.
    Transform* placed_ = nullptr;
    // The pose both sides had after the last sync, to tell who moved since.
    Vec2 syncedPosition_;
    float syncedRotation_ = 0;
    Vec2 syncedBodyPosition_;
    float syncedBodyAngle_ = 0;
    BodyType bodyType_ = BodyType::Dynamic;
    float mass_ = 1;
    float linearDrag_ = 0;
    bool shapesChanged_ = false;
    bool refitPending_ = false;
    bool live_ = false;  // between OnEnable and OnDisable
    bool simulated_ = true;
    bool freezeRotation_ = false;
    float gravityScale_ = 1;
    Vec2 velocity_;  // kept until the body exists
    PhysicsWorld* world_ = nullptr;
    std::vector<Collider*> colliders_;
    std::string badBodyType_;  // a template's unknown body type, refused by CheckSettings
};

}  // namespace platform

#pragma once
// The physics of one engine: a Box2D world stepped once per fixed step, the
// layer collision matrix, trigger callbacks and area queries. Rigidbody and
// Collider components make their bodies and fixtures through it; game code
// uses the calls of the first section only.
//
// A fixed step, after the components' FixedUpdate:
//   1. bodies and fixtures follow transforms that code moved (teleports, bone followers, scale, layer)
//   2. Box2D steps 0.02 s (8 velocity, 3 position iterations)
//   3. changes asked for while Box2D was locked are applied
//   4. objects follow their bodies
//   5. trigger enter and exit callbacks collected in step 2 are delivered
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"

class b2Body;

namespace platform {

class Collider;
class Rigidbody;

enum class BodyType { Dynamic, Kinematic, Static };

// What a new body starts with; the world keeps no reference to it.
struct BodyDesc {
    BodyType type = BodyType::Dynamic;
    Vec2 position;
    float rotation = 0;  // degrees, counter-clockwise
    float gravityScale = 1;
    float linearDrag = 0;
    bool freezeRotation = false;
    bool enabled = true;
    Vec2 velocity;
    Object* owner = nullptr;  // the component the body belongs to
};

class PhysicsWorld : public EngineSystem {
public:
    static constexpr int kLayerCount = 32;
    static constexpr std::uint32_t kAllLayers = 0xffffffffu;
    static constexpr int kVelocityIterations = 8;
    static constexpr int kPositionIterations = 3;

    // Made by Of, through Engine::GetOrCreateSystem; lives as long as the engine.
    explicit PhysicsWorld(Engine& engine);
    ~PhysicsWorld() override;

    // The engine's world, made on first use.
    static PhysicsWorld& Of(Engine& engine);

    // Global gravity in m/s², (0, -9.81) by default. A sleeping body wakes only when touched.
    Vec2 gravity() const;
    void SetGravity(Vec2 gravity);

    // Whether colliders on layers a and b (0..31) may touch, both ways; all pairs do by default.
    // Touches that the change forbids end in the next step.
    void SetLayerCollision(int a, int b, bool collide);
    bool LayersCollide(int a, int b) const;

    // The enabled colliders on layers in layerMask whose shapes overlap the area or
    // contain the point, as Box2D placed them at the last step or SyncTransforms.
    std::vector<Collider*> OverlapBox(const Rect& area, std::uint32_t layerMask = kAllLayers) const;
    std::vector<Collider*> OverlapPoint(Vec2 point, std::uint32_t layerMask = kAllLayers) const;

    // Moves bodies and fixtures to the transforms now, as the step does before it runs.
    void SyncTransforms();

    // One fixed step (the engine calls this).
    void AfterFixedUpdate() override;

    // Physics hooks, called by Rigidbody and Collider.
    // Runs the change at once, or after the step when Box2D is locked; a queued change
    // is dropped if its owner is destroyed first.
    void Apply(Object& owner, std::function<void()> change);
    // The body is owned by the world; give it back with DestroyBody.
    b2Body* CreateBody(const BodyDesc& desc);
    void DestroyBody(b2Body* body);
    // The bodies and colliders the step keeps in sync with their transforms.
    void AddRigidbody(Rigidbody& body);
    void RemoveRigidbody(Rigidbody& body);
    void AddCollider(Collider& collider);
    void RemoveCollider(Collider& collider);

private:
    struct Box2d;
    struct TriggerEvent {
        bool enter;
        AnyLife<Collider> a, b;
    };
    void Step(float seconds);
    void ApplyQueuedChanges();
    void WriteBackPoses();
    void DeliverTriggerEvents();
    void DeliverTo(const TriggerEvent& event, Collider& receiver, Collider& other);
    bool StillHolds(const TriggerEvent& event) const;
    void RefilterLayer(int layer);

    Engine& engine_;
    std::unique_ptr<Box2d> box2d_;
    std::uint32_t layerMasks_[kLayerCount];
    std::vector<Rigidbody*> rigidbodies_;
    std::vector<Collider*> colliders_;
    std::vector<Collider*> syncing_;  // SyncTransforms' copy of colliders_, kept to save an allocation a step
    std::vector<TriggerEvent> events_;
    std::vector<std::pair<AnyLife<Object>, std::function<void()>>> queued_;
};

}  // namespace platform

#include "platform/physics/PhysicsWorld.h"

#include <algorithm>
#include <set>
#include <string>
#include <utility>

#include "platform/physics/Box2dConvert.h"
#include "platform/physics/Collider.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/physics/Rigidbody.h"

namespace platform {
namespace {
constexpr Vec2 kDefaultGravity{0, -9.81f};

Collider* ColliderOf(b2Fixture* fixture) {
    return reinterpret_cast<Collider*>(fixture->GetUserData().pointer);
}

bool ValidLayer(int layer) { return layer >= 0 && layer < PhysicsWorld::kLayerCount; }
}  // namespace
}  // namespace platform

// Box2D times every step and every island of it for b2World::GetProfile, which we
// never read: two clock reads per phase, and every unit is an island of its own,
// so the clock was a fair share of a battle frame. Box2D comes as a shared library
// whose own calls to its timer go through the dynamic linker, so these definitions
// in the program take their place there: the profile reads zero and nothing else
// changes. See docs/physics.md.
b2Timer::b2Timer() = default;
void b2Timer::Reset() {}
float b2Timer::GetMilliseconds() const { return 0; }

namespace platform {

// Box2D's world and our listeners on it.
struct PhysicsWorld::Box2d : b2ContactListener, b2ContactFilter {
    explicit Box2d(PhysicsWorld& owner) : owner(owner), world(ToB2(kDefaultGravity)) {
        world.SetContactListener(this);
        world.SetContactFilter(this);
    }

    // Pairs of colliders whose touch began in a step and has not ended.
    using Pair = std::pair<const Collider*, const Collider*>;
    static Pair PairOf(b2Contact* contact) {
        const Collider* a = ColliderOf(contact->GetFixtureA());
        const Collider* b = ColliderOf(contact->GetFixtureB());
        return a < b ? Pair{a, b} : Pair{b, a};
    }

    bool ShouldCollide(b2Fixture* a, b2Fixture* b) override {
        return owner.LayersCollide(ColliderOf(a)->filterLayer(), ColliderOf(b)->filterLayer());
    }

    // Only collected here: callbacks run after the step, when Box2D is unlocked.
    void BeginContact(b2Contact* contact) override {
        if (!contact->GetFixtureA()->IsSensor() && !contact->GetFixtureB()->IsSensor()) return;
        if (touching.insert(PairOf(contact)).second) Queue(true, contact);
    }
    // Outside a step a contact ends because we removed a fixture or changed a body: silently.
    void EndContact(b2Contact* contact) override {
        if (touching.erase(PairOf(contact)) && world.IsLocked()) Queue(false, contact);
    }
    void Queue(bool enter, b2Contact* contact) {
        owner.events_.push_back(
            {enter, AnyLife<Collider>(ColliderOf(contact->GetFixtureA())), AnyLife<Collider>(ColliderOf(contact->GetFixtureB()))});
    }
    bool IsTouching(const Collider* a, const Collider* b) const {
        return touching.count(a < b ? Pair{a, b} : Pair{b, a}) != 0;
    }

    PhysicsWorld& owner;
    b2World world;
    std::set<Pair> touching;
};

PhysicsWorld::PhysicsWorld(Engine& engine) : engine_(engine), box2d_(std::make_unique<Box2d>(*this)) {
    std::fill(std::begin(layerMasks_), std::end(layerMasks_), kAllLayers);
}

PhysicsWorld::~PhysicsWorld() = default;

PhysicsWorld& PhysicsWorld::Of(Engine& engine) { return engine.GetOrCreateSystem<PhysicsWorld>(); }

Vec2 PhysicsWorld::gravity() const { return FromB2(box2d_->world.GetGravity()); }

void PhysicsWorld::SetGravity(Vec2 gravity) { box2d_->world.SetGravity(ToB2(gravity)); }

void PhysicsWorld::SetLayerCollision(int a, int b, bool collide) {
    if (!ValidLayer(a) || !ValidLayer(b)) {
        Log::Error("SetLayerCollision: layers must be 0.." + std::to_string(kLayerCount - 1) + ", not " +
                   std::to_string(a) + " and " + std::to_string(b));
        return;
    }
    if (LayersCollide(a, b) == collide) return;
    if (collide) {
        layerMasks_[a] |= 1u << b;
        layerMasks_[b] |= 1u << a;
    } else {
        layerMasks_[a] &= ~(1u << b);
        layerMasks_[b] &= ~(1u << a);
    }
    RefilterLayer(a);
    if (b != a) RefilterLayer(b);
}

bool PhysicsWorld::LayersCollide(int a, int b) const {
    if (!ValidLayer(a) || !ValidLayer(b)) return false;
    return (layerMasks_[a] >> b) & 1u;
}

void PhysicsWorld::RefilterLayer(int layer) {
    for (Collider* c : colliders_)
        if (c->filterLayer() == layer) c->fixture()->Refilter();
}

namespace {
// Collects the fixtures whose shape passes a test, on the layers of a mask.
template <class Test>
class OverlapQuery : public b2QueryCallback {
public:
    OverlapQuery(std::uint32_t mask, Test test) : mask_(mask), test_(std::move(test)) {}
    bool ReportFixture(b2Fixture* fixture) override {
        Collider* collider = ColliderOf(fixture);
        const int layer = collider->layer();
        if (layer >= 0 && layer < PhysicsWorld::kLayerCount && ((mask_ >> layer) & 1u) && test_(*fixture))
            found.push_back(collider);
        return true;
    }
    std::vector<Collider*> found;

private:
    std::uint32_t mask_;
    Test test_;
};
}  // namespace

std::vector<Collider*> PhysicsWorld::OverlapBox(const Rect& area, std::uint32_t layerMask) const {
    b2PolygonShape box;
    box.SetAsBox(std::max(area.w / 2, b2_linearSlop), std::max(area.h / 2, b2_linearSlop), ToB2(area.Center()), 0);
    b2Transform identity;
    identity.SetIdentity();
    OverlapQuery query(layerMask, [&](const b2Fixture& f) {
        return b2TestOverlap(&box, 0, f.GetShape(), 0, identity, f.GetBody()->GetTransform());
    });
    b2AABB aabb;
    aabb.lowerBound = ToB2(area.Min());
    aabb.upperBound = ToB2(area.Max());
    box2d_->world.QueryAABB(&query, aabb);
    return std::move(query.found);
}

std::vector<Collider*> PhysicsWorld::OverlapPoint(Vec2 point, std::uint32_t layerMask) const {
    OverlapQuery query(layerMask, [&](const b2Fixture& f) { return f.TestPoint(ToB2(point)); });
    b2AABB aabb;
    aabb.lowerBound = ToB2(point);
    aabb.upperBound = ToB2(point);
    box2d_->world.QueryAABB(&query, aabb);
    return std::move(query.found);
}

void PhysicsWorld::SyncTransforms() {
    for (Rigidbody* body : rigidbodies_) body->FollowTransform();
    // Over a copy: a collider that moves to another body leaves the list and joins it again.
    syncing_.assign(colliders_.begin(), colliders_.end());
    for (Collider* collider : syncing_) collider->SyncToTransform();
    for (Rigidbody* body : rigidbodies_) {
        body->RefitIfShapesChanged();
        body->UpdateMassIfShapesChanged();
    }
}

void PhysicsWorld::AfterFixedUpdate() { Step(static_cast<float>(engine_.clock().FixedDeltaTime())); }

void PhysicsWorld::Step(float seconds) {
    // Code moved objects since the last step: their bodies and fixtures follow first.
    SyncTransforms();
    // Box2D is locked while it steps; trigger touches are collected, not delivered.
    box2d_->world.Step(seconds, kVelocityIterations, kPositionIterations);
    ApplyQueuedChanges();
    // Objects follow their bodies before any callback reads a position.
    WriteBackPoses();
    // Last, with Box2D unlocked, so that a callback may change any body or object.
    DeliverTriggerEvents();
}

void PhysicsWorld::Apply(Object& owner, std::function<void()> change) {
    if (!box2d_->world.IsLocked()) {
        change();
        return;
    }
    queued_.emplace_back(AnyLife<Object>(&owner), std::move(change));
}

void PhysicsWorld::ApplyQueuedChanges() {
    std::vector<std::pair<AnyLife<Object>, std::function<void()>>> queued;
    queued.swap(queued_);
    for (auto& [owner, change] : queued)
        if (owner) change();
}

void PhysicsWorld::WriteBackPoses() {
    for (Rigidbody* body : rigidbodies_) body->WriteBackPose();
}

bool PhysicsWorld::StillHolds(const TriggerEvent& event) const {
    Collider* a = event.a.Get();
    Collider* b = event.b.Get();
    if (!a || !b || !a->HasFixture() || !b->HasFixture() || !a->IsActiveAndEnabled() || !b->IsActiveAndEnabled())
        return false;
    // An enter whose touch an earlier callback ended (a fixture removed and made again) is stale.
    return box2d_->IsTouching(a, b) == event.enter;
}

void PhysicsWorld::DeliverTriggerEvents() {
    std::vector<TriggerEvent> events;
    events.swap(events_);
    for (const TriggerEvent& event : events) {
        if (!StillHolds(event)) continue;
        DeliverTo(event, *event.a, *event.b);
        if (StillHolds(event)) DeliverTo(event, *event.b, *event.a);
    }
}

void PhysicsWorld::DeliverTo(const TriggerEvent& event, Collider& receiver, Collider& other) {
    // A snapshot: a callback may add components, and any later one may be switched off or destroyed.
    std::vector<AnyLife<Component>> components;
    for (auto& c : receiver.gameObject().components()) components.emplace_back(c.get());
    AnyLife<Collider> otherHandle(&other);
    for (auto& handle : components) {
        Component* c = handle.Get();
        if (!c || !c->IsActiveAndEnabled()) continue;
        if (!StillHolds(event)) return;
        if (event.enter)
            c->OnTriggerEnter(*otherHandle);
        else
            c->OnTriggerExit(*otherHandle);
    }
}

b2Body* PhysicsWorld::CreateBody(const BodyDesc& desc) {
    b2BodyDef def;
    def.type = ToB2(desc.type);
    def.position = ToB2(desc.position);
    def.angle = desc.rotation * kDeg2Rad;
    def.gravityScale = desc.gravityScale;
    def.linearDamping = desc.linearDrag;
    def.fixedRotation = desc.freezeRotation;
    def.enabled = desc.enabled;
    def.linearVelocity = ToB2(desc.velocity);
    def.userData.pointer = reinterpret_cast<uintptr_t>(desc.owner);
    return box2d_->world.CreateBody(&def);
}

void PhysicsWorld::DestroyBody(b2Body* body) { box2d_->world.DestroyBody(body); }

void PhysicsWorld::AddRigidbody(Rigidbody& body) { rigidbodies_.push_back(&body); }

void PhysicsWorld::RemoveRigidbody(Rigidbody& body) { std::erase(rigidbodies_, &body); }

void PhysicsWorld::AddCollider(Collider& collider) { colliders_.push_back(&collider); }

void PhysicsWorld::RemoveCollider(Collider& collider) { std::erase(colliders_, &collider); }

}  // namespace platform

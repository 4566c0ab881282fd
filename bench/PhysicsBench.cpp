// The physics step of a crowded battle: 300 unit bodies running back and
// forth in the field band, each with a trigger box, plus flying projectiles.
// Layered: units share a layer that does not collide with itself, as in the
// game, so only projectile-against-unit pairs become contacts. Crowded: every
// pair may meet, to show what the layers save.
#include <benchmark/benchmark.h>

#include "platform/physics/BoxCollider.h"
#include "platform/physics/CircleCollider.h"
#include "platform/core/Engine.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/core/Random.h"
#include "platform/physics/Rigidbody.h"

using namespace platform;

namespace {
constexpr int kUnitLayer = 8;
constexpr int kProjectileLayer = 9;
constexpr float kFieldLength = 40, kBandBottom = -2, kBandTop = 2;

// Runs along the band and turns at its ends, as units push back and forth.
class Runner : public Component {
public:
    float direction = 1;
    void FixedUpdate() override {
        const float x = transform().Position().x;
        if (x > kFieldLength) direction = -1;
        if (x < 0) direction = 1;
        body_->AddForce({10 * direction, 0});  // about 2 m/s against the drag below
    }
    void Awake() override { body_ = gameObject().GetComponent<Rigidbody>(); }

private:
    Rigidbody* body_ = nullptr;
};

// Thrown again from the start once it has fallen below the band.
class Thrower : public Component {
public:
    void FixedUpdate() override {
        if (transform().Position().y > kBandBottom - 1) return;
        body_->SetPosition({0, kBandTop});
        body_->SetVelocity({15, 6});
    }
    void Awake() override { body_ = gameObject().GetComponent<Rigidbody>(); }

private:
    Rigidbody* body_ = nullptr;
};

void BuildBattle(Engine& engine, int units, int projectiles, bool layered) {
    PhysicsWorld& world = PhysicsWorld::Of(engine);
    if (layered) world.SetLayerCollision(kUnitLayer, kUnitLayer, false);
    Random& random = engine.random();
    for (int i = 0; i < units; ++i) {
        GameObject* unit = engine.CreateObject("unit");
        unit->SetLayer(kUnitLayer);
        unit->transform().SetPosition(Vec2{random.Range(0.f, kFieldLength), random.Range(kBandBottom, kBandTop)});
        auto* body = unit->AddComponent<Rigidbody>();
        body->SetGravityScale(0);
        body->SetLinearDrag(5);
        body->SetFreezeRotation(true);
        auto* box = unit->AddComponent<BoxCollider>();
        box->SetSize({0.6f, 1.4f});
        box->SetTrigger(true);
        unit->AddComponent<Runner>()->direction = i % 2 ? 1.f : -1.f;
    }
    for (int i = 0; i < projectiles; ++i) {
        GameObject* arrow = engine.CreateObject("arrow");
        arrow->SetLayer(kProjectileLayer);
        arrow->transform().SetPosition(Vec2{random.Range(0.f, kFieldLength), kBandBottom - 2});
        arrow->AddComponent<Rigidbody>();
        auto* tip = arrow->AddComponent<CircleCollider>();
        tip->SetRadius(0.1f);
        tip->SetTrigger(true);
        arrow->AddComponent<Thrower>();
    }
}

void RunPhysicsStep(benchmark::State& state, bool layered) {
    Engine engine;
    BuildBattle(engine, 300, 30, layered);
    // Let the crowd spread before measuring.
    for (int i = 0; i < 50; ++i) engine.RunFrame(GameClock::kFixedDeltaTime);
    // One fixed step and one frame per iteration.
    for (auto _ : state) engine.RunFrame(GameClock::kFixedDeltaTime);
    state.SetItemsProcessed(state.iterations() * 330);
}
}  // namespace

static void BM_PhysicsStep300UnitsLayered(benchmark::State& state) { RunPhysicsStep(state, true); }
BENCHMARK(BM_PhysicsStep300UnitsLayered);

static void BM_PhysicsStep300UnitsCrowded(benchmark::State& state) { RunPhysicsStep(state, false); }
BENCHMARK(BM_PhysicsStep300UnitsCrowded);

#pragma once
// Shared pieces of the physics tests: a recorder of trigger callbacks and
// quick ways to make bodies and colliders on a real engine.
#include <functional>
#include <string>
#include <vector>

#include "platform/physics/BoxCollider.h"
#include "platform/physics/CircleCollider.h"
#include "platform/core/Engine.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"

namespace physics_test {

using namespace platform;

// Writes "enter:<other object>" and "exit:<other object>" for each callback it gets.
class TriggerLog : public Component {
public:
    std::vector<std::string> lines;
    std::function<void(Collider&)> onEnter;
    void OnTriggerEnter(Collider& other) override {
        lines.push_back("enter:" + other.gameObject().name());
        if (onEnter) onEnter(other);
    }
    void OnTriggerExit(Collider& other) override { lines.push_back("exit:" + other.gameObject().name()); }
    int Count(const std::string& line) const {
        int n = 0;
        for (auto& l : lines) n += l == line;
        return n;
    }
};

// One fixed step a frame: a frame of exactly 0.02 s owes one step.
inline void RunSteps(Engine& engine, int steps) {
    for (int i = 0; i < steps; ++i) engine.RunFrame(GameClock::kFixedDeltaTime);
}

// A dynamic body without gravity, with a box collider.
inline Rigidbody* MakeMover(Engine& engine, const std::string& name, Vec2 at, Vec2 velocity, Vec2 size = {0.5f, 0.5f}) {
    GameObject* o = engine.CreateObject(name);
    o->transform().SetPosition(at);
    auto* body = o->AddComponent<Rigidbody>();
    body->SetGravityScale(0);
    body->SetVelocity(velocity);
    o->AddComponent<BoxCollider>()->SetSize(size);
    return body;
}

// A trigger box with no body of its own (it gets a static one).
inline BoxCollider* MakeZone(Engine& engine, const std::string& name, Vec2 at, Vec2 size) {
    GameObject* o = engine.CreateObject(name);
    o->transform().SetPosition(at);
    auto* box = o->AddComponent<BoxCollider>();
    box->SetSize(size);
    box->SetTrigger(true);
    return box;
}

}  // namespace physics_test

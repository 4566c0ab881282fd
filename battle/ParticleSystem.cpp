/*
 * Simulates and draws a capped list of particles on the game clock or the unscaled one. Enabling
 * clears the list and may start emission with a burst; after that an update first emits what the
 * rate owes, then moves, ages and removes particles, so newborn ones already travel one step.
 * Drawing only reads the list and derives colour and size from age. Stopping touches just the
 * emission flag.
 */
#include "battle/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "platform/core/DrawList.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"

namespace quendar {

using platform::Color;
using platform::Vec2;

void ParticleSystem::VisitSettings(platform::SettingsVisitor& s) {
    s("maxParticles", maxParticles);
    s("emissionRate", emissionRate);
    s("duration", duration);
    s("looping", looping);
    s("playOnEnable", playOnEnable);
    s("burstOnEnable", burstOnEnable);
    s("shapeLength", shapeLength);
    s("shapeRadius", shapeRadius);
    s("angle", angle);
    s("spread", spread);
    s("minSpeed", minSpeed);
    s("maxSpeed", maxSpeed);
    s("gravity", gravity);
    s("drag", drag);
    s("minLifetime", minLifetime);
    s("maxLifetime", maxLifetime);
    s("minSize", minSize);
    s("maxSize", maxSize);
    s("endSizeFactor", endSizeFactor);
    s("startColor", startColor);
    s("endColor", endColor);
    s("streaks", streaks);
    s("streakLength", streakLength);
    s("sortingLayer", sortingLayer);
    s("order", order);
    s("useUnscaledTime", useUnscaledTime);
}

void ParticleSystem::OnEnable() {
    particles_.clear();
    emitting_ = false;
    if (!playOnEnable) return;
    Play();
    Emit(burstOnEnable);
}

void ParticleSystem::Play() {
    emitting_ = true;
    emitTime_ = 0;
    emitCarry_ = 0;
}

void ParticleSystem::Stop() { emitting_ = false; }

float ParticleSystem::DeltaTime() const {
    const auto& clock = engine().clock();
    return static_cast<float>(useUnscaledTime ? clock.UnscaledDeltaTime() : clock.DeltaTime());
}

// The cap is tested before each spawn: with 46 alive and a cap of 48, Emit(5) makes 2. A count of
// zero or less makes none.
void ParticleSystem::Emit(int count) {
    for (int i = 0; i < count && ParticleCount() < maxParticles; ++i) Spawn();
}

void ParticleSystem::Spawn() {
    auto& random = engine().random();
    const platform::Vec3 origin = transform().Position();
    Particle p;
    p.position = origin.xy() + Vec2{random.Range(-0.5f, 0.5f) * shapeLength, 0} + random.InsideUnitCircle() * shapeRadius;
    const float direction = (angle + random.Range(-spread, spread)) * platform::kDeg2Rad;
    p.velocity = Vec2{std::cos(direction), std::sin(direction)} * random.Range(minSpeed, maxSpeed);
    // The floor of 0.01 s keeps the lifetime above zero, because Render divides the age by it.
    p.lifetime = std::max(0.01f, random.Range(minLifetime, maxLifetime));
    p.size = random.Range(minSize, maxSize);
    // Depth is fixed at birth, so a particle keeps it even when the emitter moves on.
    p.depth = origin.z;
    particles_.push_back(p);
}

void ParticleSystem::Update() {
    const float dt = DeltaTime();
    if (emitting_) {
        emitTime_ += dt;
        emitCarry_ += emissionRate * dt;
        // At 10 particles per second and steps of 0.0625 s the carry reaches 0.625, then 1.25: the
        // second step emits 1 and keeps 0.25. Without the carry, a low rate would round down to
        // nothing every frame.
        const int due = static_cast<int>(emitCarry_);
        emitCarry_ -= static_cast<float>(due);
        Emit(due);
        // Tested after emitting, so the step that reaches the duration still emits its share.
        if (!looping && emitTime_ >= duration) emitting_ = false;
    }
    Advance(dt);
}

void ParticleSystem::Advance(float dt) {
    // A drag of 2 over 0.1 s keeps 0.8 of the speed. The floor of 0 stops a long step or strong
    // drag from reversing the motion.
    const float keep = std::max(0.f, 1 - drag * dt);
    for (Particle& p : particles_) {
        p.velocity.y -= gravity * dt;
        p.velocity *= keep;
        p.position += p.velocity * dt;
        p.age += dt;
    }
    std::erase_if(particles_, [](const Particle& p) { return p.age >= p.lifetime; });
}

void ParticleSystem::Render(platform::DrawList& list) {
    if (particles_.empty()) return;
    const int layer = platform::SortingLayers::IndexOf(sortingLayer);
    for (const Particle& p : particles_) {
        const float life = std::clamp(p.age / p.lifetime, 0.f, 1.f);
        const Color color = Color::Lerp(startColor, endColor, life);
        if (color.a <= 0.004f) continue;
        const float size = p.size * platform::Lerp(1, endSizeFactor, life);
        const platform::DrawKey key{layer, order, p.depth, platform::DrawSpace::World};
        if (streaks)
            list.Capsule(key, p.position - p.velocity * streakLength, p.position, size, color);
        else
            list.Circle(key, p.position, size, color);
    }
}

}  // namespace quendar

#pragma once
// A small emitter of round particles drawn as vector shapes: blood drops,
// sparks, dust, stone chips, gold glints. Particles live in world space, so an
// emitter that moves leaves its particles behind. The number alive is capped by
// maxParticles; an emission beyond it is dropped, so an emitter never grows.
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace quendar {

class ParticleSystem : public platform::Component {
public:
    struct Particle {
        platform::Vec2 position;
        platform::Vec2 velocity;
        float age = 0;
        float lifetime = 1;
        float size = 0.1f;
        float depth = 0;
    };

    void VisitSettings(platform::SettingsVisitor& s) override;
    void OnEnable() override;
    void Update() override;
    void Render(platform::DrawList& list) override;

    // Makes count particles at once (as many as the cap allows).
    void Emit(int count);
    // Starts or stops the continuous emission; living particles play out either way.
    void Play();
    void Stop();
    bool IsEmitting() const { return emitting_; }
    void Clear() { particles_.clear(); }
    int ParticleCount() const { return static_cast<int>(particles_.size()); }
    const std::vector<Particle>& Particles() const { return particles_; }

    // Settings: emission.
    int maxParticles = 48;
    float emissionRate = 0;   // particles per second while emitting
    float duration = 1;       // seconds of emission per Play unless looping
    bool looping = false;
    bool playOnEnable = true;
    int burstOnEnable = 0;    // particles emitted at once when enabled
    // Where particles start: on a segment of this length along x through the
    // object's position, spread this far around it.
    float shapeLength = 0;
    float shapeRadius = 0;
    // Motion: direction in degrees (90 is up), spread either side, speed range,
    // gravity (world units per second squared, downward) and drag (share of speed lost per second).
    float angle = 90;
    float spread = 30;
    float minSpeed = 1, maxSpeed = 2;
    float gravity = 0;
    float drag = 0;
    // Looks: life, size at birth and at death, colour at birth and at death.
    float minLifetime = 0.4f, maxLifetime = 0.8f;
    float minSize = 0.04f, maxSize = 0.08f;
    float endSizeFactor = 1;
    platform::Color startColor = platform::Color::White();
    platform::Color endColor = platform::Color::White().WithAlpha(0);
    // Streaks are drawn as short capsules along the velocity; otherwise circles.
    bool streaks = false;
    float streakLength = 0.05f;  // seconds of travel a streak spans
    std::string sortingLayer = "Stage";
    int order = 0;
    // Runs on the unscaled clock (animates while the game is paused).
    bool useUnscaledTime = false;

private:
    void Spawn();
    void Advance(float dt);
    float DeltaTime() const;

    std::vector<Particle> particles_;
    bool emitting_ = false;
    float emitTime_ = 0;     // seconds since Play
    float emitCarry_ = 0;    // fraction of a particle owed by the rate
};

}  // namespace quendar

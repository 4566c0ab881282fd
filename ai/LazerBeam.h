#pragma once
// The statue turret's beam (the pooled effect "LazerBeam"): two rays from the
// tower on the caster's statue sweep across the target for `lazerLifeTime`
// seconds while it burns the target at `damagePerSecond`; the burning goes on
// as long again after the rays go out, then the effect goes back to its pool.
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"

namespace platform {
class AudioSource;
}

namespace quendar {

class LineRenderer;
class ParticleSystem;
class Team;
class Unit;

class LazerBeam : public platform::Component {
public:
    void VisitSettings(platform::SettingsVisitor& s) override;
    void Awake() override;
    // Both rays drawn on the sorting layer "Stage".
    void Start() override;
    // The damage, each fixed step.
    void FixedUpdate() override;
    // The sweep, the hum, the end sound and the rays going out, each frame.
    void Update() override;

    // Aims the beam from team's statue tower at unit and starts its life.
    void Init(Unit& unit, float damagePerSecond, Team& team);
    // Draws both rays to endPoint and puts the ground smoke there.
    void SetRendererPositions(platform::Vec3 endPoint);

    float lazerLifeTime = 1.5f;
    float damageFrequency = 0.1f;
    float lastDamageTime = 0;
    platform::Weak<Unit> target;
    float damagePerSecond = 0;
    platform::Vec3 lazerOrigin, lazerOrigin2;
    platform::Vec3 lazerEndpointA, lazerEndpointB;
    float t = 0;
    bool endSoundPlayed = false;
    Team* team = nullptr;

private:
    float Now() const;
    // The rays, the smoke at the target, and the children's sources: hum, shot, end.
    LineRenderer* lazerRenderer = nullptr;
    LineRenderer* lazerRenderer2 = nullptr;
    ParticleSystem* groundSmoke = nullptr;
    platform::AudioSource* lazerRepeatingSound = nullptr;
    std::vector<platform::AudioSource*> sources_;
};

}  // namespace quendar

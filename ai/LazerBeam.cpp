/*
 * Runs one beam from Init until it switches its own object off. Init resets the state left by an
 * earlier use, picks the origins and the two ends of the sweep, and starts the clock t. From then
 * on Update moves the rays by t, while FixedUpdate deals damage by its own time stamp and does not
 * look at t, which is why the burning outlasts the rays. Both work on the same weak target, and
 * the sweep goes on without it.
 */
#include "ai/LazerBeam.h"

#include <cmath>

#include "battle/LineRenderer.h"
#include "battle/ParticleSystem.h"
#include "battle/Team.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Rigidbody.h"
#include "units/Statue.h"
#include "units/StatueTower.h"
#include "units/UnitList.h"

namespace quendar {

using platform::Vec3;

namespace {
// The second ray starts this far along the side's direction from the first.
constexpr float kSecondOriginAlong = 0.14f;
constexpr float kOriginLift = 0.01f;
// The end sound starts this long before the rays go out.
constexpr float kEndSoundLead = 0.26f;
// Clock rounding a damage tick may come early by.
constexpr float kClockSlack = 1e-4f;
// Which of the children's sources is the end sound.
constexpr std::size_t kEndSound = 2;
}  // namespace

void LazerBeam::VisitSettings(platform::SettingsVisitor& s) {
    s("lazerLifeTime", lazerLifeTime);
    s("damageFrequency", damageFrequency);
}

void LazerBeam::Awake() {
    std::vector<LineRenderer*> rays;
    gameObject().GetComponentsInChildren<LineRenderer>(rays, true);
    // The children's order matters: the first ray starts at the tower and the second beside it,
    // and the first sound source is the hum.
    lazerRenderer = rays.size() > 0 ? rays[0] : nullptr;
    lazerRenderer2 = rays.size() > 1 ? rays[1] : nullptr;
    groundSmoke = gameObject().GetComponentInChildren<ParticleSystem>(true);
    gameObject().GetComponentsInChildren<platform::AudioSource>(sources_, true);
    lazerRepeatingSound = sources_.empty() ? nullptr : sources_.front();
}

void LazerBeam::Start() {
    for (LineRenderer* ray : {lazerRenderer, lazerRenderer2})
        if (ray) ray->sortingLayer = "Stage";
}

float LazerBeam::Now() const { return static_cast<float>(engine().clock().Time()); }

void LazerBeam::Init(Unit& unit, float damage, Team& side) {
    target = &unit;
    damagePerSecond = damage;
    team = &side;
    // Old smoke is removed before the effect moves; it starts again at the end of Init, once it
    // stands at the new end point.
    if (groundSmoke) {
        groundSmoke->Clear();
        groundSmoke->Stop();
    }
    const Statue* statue = AsUnit<Statue>(side.statue);
    const StatueTower* tower = statue ? statue->towerPowerAnimator.Get() : nullptr;
    // Without a tower the rays start at the target's own position, so a beam is still drawn.
    const Vec3 from = tower ? tower->transform().Position() : unit.transform().Position();
    const float originZ = statue ? statue->Position().y - 0.1f : from.z;
    lazerOrigin = {from.x, from.y + kOriginLift, originZ};
    lazerOrigin2 = {from.x + kSecondOriginAlong * static_cast<float>(side.direction), from.y + kOriginLift, originZ};
    const platform::Vec2 c = engine().random().InsideUnitCircle();
    const platform::Vec2 p = unit.Position();
    // The two ends lie opposite each other around the target, so the sweep crosses it halfway. A
    // target at (10, 2) with an offset of (0.6, 0.2) is swept from (10.6, 2.2) to (9.4, 1.8).
    lazerEndpointA = {p.x + c.x, p.y + c.y, p.y + c.y};
    lazerEndpointB = {p.x - c.x, p.y - c.y, p.y - c.y};
    // Without this the first tick would also charge for the time since the effect's last use.
    lastDamageTime = Now();
    for (LineRenderer* ray : {lazerRenderer, lazerRenderer2})
        if (ray) ray->SetEnabled(true);
    t = 0;
    endSoundPlayed = false;
    SetRendererPositions(lazerEndpointA);
    if (groundSmoke) groundSmoke->Play();
}

void LazerBeam::SetRendererPositions(Vec3 endPoint) {
    if (lazerRenderer) lazerRenderer->SetPositions({lazerOrigin, endPoint});
    if (lazerRenderer2) lazerRenderer2->SetPositions({lazerOrigin2, endPoint});
    if (groundSmoke) groundSmoke->transform().SetPosition(endPoint);
}

void LazerBeam::FixedUpdate() {
    // The damage is the time since the last tick at the beam's rate, so a step
    // that does not divide the tick period still deals damagePerSecond.
    const float since = Now() - lastDamageTime;
    // The slack keeps a tick that is due from slipping a whole step when rounding leaves, say,
    // 0.09999 of a 0.1 s period.
    if (since + kClockSlack < damageFrequency || !target) return;
    const float direction = team ? static_cast<float>(team->direction) : 1.f;
    // At 50 damage per second, a tick that comes after 0.12 s deals 6.
    target->Damage(damagePerSecond * since, direction, nullptr, false, true, Unit::DAMAGE_TYPE::NORMAL, false,
                   std::nullopt, true);
    lastDamageTime = Now();
}

void LazerBeam::Update() {
    const float dt = static_cast<float>(engine().clock().DeltaTime());
    t += dt;
    // The hum keeps quiet while the game is paused or sped up.
    if (lazerRepeatingSound && t <= lazerLifeTime)
        lazerRepeatingSound->SetEnabled(std::nearbyint(engine().clock().TimeScale()) == 1);
    // The clamp holds the end point at B once the sweep is over, so the smoke stays there while
    // the burning goes on.
    SetRendererPositions(lazerEndpointA + (lazerEndpointB - lazerEndpointA) * platform::Clamp01(t / lazerLifeTime));
    if (target)
        if (const platform::Rigidbody* body = target->Body()) {
            // Only the far end follows the target's movement; the start stays where Init put it,
            // so the sweep bends towards a running target.
            const platform::Vec2 moved = body->velocity() * dt;
            lazerEndpointB = lazerEndpointB + Vec3{moved.x, moved.y, 0};
        }
    // With the default life of 1.5 s the sound starts just after 1.24 s; the flag keeps later
    // frames from starting it again.
    if (!endSoundPlayed && t > lazerLifeTime - kEndSoundLead) {
        endSoundPlayed = true;
        if (sources_.size() > kEndSound) sources_[kEndSound]->Play();
    }
    // Runs on each frame of the second half, so smoke that has stopped emitting is started again
    // until the effect ends.
    if (t > lazerLifeTime) {
        for (LineRenderer* ray : {lazerRenderer, lazerRenderer2})
            if (ray) ray->SetEnabled(false);
        if (lazerRepeatingSound) lazerRepeatingSound->Stop();
        if (groundSmoke && !groundSmoke->IsEmitting()) groundSmoke->Play();
    }
    // With the default life this is after 3 s, and it also ends the damage ticks.
    if (t > 2 * lazerLifeTime) gameObject().SetActive(false);
}

}  // namespace quendar

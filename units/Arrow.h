#pragma once
// A thrown or shot object of the battle (arrows, the Zivizuvu's spear): taken
// from the pools, given its damage, side and lane by the shooter, launched
// with Init, flown by the physics body under gravity, and stopped by a hit on
// a foe in its lane or by falling below its launch height. A stopped
// projectile stays a while (less when many are about), fades and is free again.
//
// This is the projectile's core: flight, the lane test, the hit and the fade.
// Trails, flames, ground pictures and lodging in body parts are left to the
// projectile's own work.
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"

namespace platform {
class Collider;
class Rigidbody;
}  // namespace platform

namespace quendar {

class Team;
class Unit;

class Arrow : public platform::Component {
public:
    static constexpr float DAMAGE_REDUCTION_TO_STATUE = 0.3f;
    static constexpr float DAMAGE_REDUCTION_TO_MASSIVE = 0.66f;
    static constexpr float STUCK_TIME = 45;
    static constexpr int CROWDED_SKY = 60;

    void VisitSettings(platform::SettingsVisitor& s) override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void OnTriggerEnter(platform::Collider& other) override;

    // Launches along arrowVector at drawPower * projectileSpeed; inflictor may be none.
    void Init(platform::Vec2 arrowVector, float drawPower, Unit* inflictor);
    void StopProjectile(platform::GameObject* stuckInto, Unit* unit, bool shouldLodge);
    void SetInActive();
    // Half-height of the lane in which the unit can be hit.
    float CalculateArrowWidth(const Unit& unit) const;
    float TimeToWaitAlteredForNumberOfActiveArrows() const;
    void UpdateRotation();
    // The arrows flying or stuck in the engine's battle.
    static int NumArrowsActive(platform::Engine& engine);

    // Fields, in declaration order (the shooter sets launchY, damage and team).
    float launchY = 0;
    platform::AnyLife<platform::Rigidbody> rigidbody2d;
    float damage = 0;
    Team* team = nullptr;
    bool hasStopped = false;
    platform::Weak<Unit> inflictor;
    float projectileSpeed = 15;
    bool canApplyDamageToBack = true;
    platform::Vec2 originalScale;
    bool doesStickIn = true;
    bool causesHeadShotAnimation = true;
    int poisonAmount = 0;
    bool hasReducedDamageToStatue = false;
    float _timePassedWhileWaitingToFadeOut = 0;
    float _timePassedWhileFadingOut = 0;
    bool isFadingOut = false;
    float _timeToWaitUntilFadesOut = 0;
    float fadeOutOver = 1;

private:
    bool IsHittable(const Unit& unit) const;
    float DamageAgainst(const Unit& unit, bool isCrit, bool isHead) const;
    void UpdateStuck(float dt);
    void SetFade(float alpha);

    Team* countedFor_ = nullptr;  // the side whose count of flying projectiles includes this one
};

}  // namespace quendar

#pragma once
// A thrown or shot object of the battle: the archers' arrows ("Arrow"), the
// arrow rain's ("VolleyArrow"), the Zivizuvu's spear ("Spear") and the guts
// thrown by the dead ("Guts"); the templates differ only in their settings.
// Taken from the pools, given its damage, side and lane by the shooter,
// launched with Init, flown by the physics body under gravity, and stopped by
// a hit on a foe in its lane, a statue or a barricade, or by falling below
// its launch height. A stopped projectile stays lodged a while (less when
// many are about), fades and is free again in its pool.
#include <string>
#include <vector>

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
    // The tags of body parts an arrow may stay in; a "sticky" part is soft and shows the ground picture.
    static constexpr const char* TAG_STICKY = "BodyColliderSticky";
    static constexpr const char* TAG_BODY = "BodyCollider";
    static constexpr const char* TAG_HEAD = "BodyColliderHead";

    void VisitSettings(platform::SettingsVisitor& s) override;
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void OnTriggerEnter(platform::Collider& other) override;

    // Launches along arrowVector at drawPower * projectileSpeed; inflictor may be none.
    void Init(platform::Vec2 arrowVector, float drawPower, Unit* inflictor);
    // Ends the flight, lodged in stuckInto (none: the ground) or, without shouldLodge, gone at once.
    void StopProjectile(platform::GameObject* stuckInto, Unit* unit, bool shouldLodge);
    // Off, detached and free in its pool.
    void SetInActive();
    // Half-height of the lane in which the unit can be hit.
    float CalculateArrowWidth(const Unit& unit) const;
    // How long a lodged projectile waits before it fades, shortened as the sky fills.
    float TimeToWaitAlteredForNumberOfActiveArrows() const;
    // The flight picture while flying; a ground picture, picked at random, once lodged softly or in the ground.
    void SetSpriteRendererForInGround();
    // While flying, turns the body to face its velocity.
    void UpdateRotation();
    // The projectiles flying or lodged in the engine's battle (what the fade-out wait reads).
    static int NumArrowsActive(platform::Engine& engine);
    // The launch angle in degrees (0 level, -90 straight up, the sign the archer's aim uses) that
    // carries a missile of speed v over distance under the world's gravity, with height the term
    // of the target's height over the launch; 0 and isAbleToHitTarget false when out of reach.
    static float LaunchAngle(platform::Engine& engine, float distance, float height, float v, bool& isAbleToHitTarget);
    // Starts or stops the particles of a flame (its own and its first child's).
    static void SetFlameEmitting(platform::GameObject& flame, bool on);
    // Sets a pooled "ArrowFlame" burning on the arrow; nothing when none can be had.
    void Light();

    // Fields, in declaration order (the shooter sets launchY, damage, team and the flame).
    float launchY = 0;
    platform::AnyLife<platform::Rigidbody> rigidbody2d;
    float damage = 0;
    Team* team = nullptr;
    bool hasStopped = false;
    platform::Weak<Unit> inflictor;
    float projectileSpeed = 15;
    bool hasEffect = false;
    platform::Weak<platform::GameObject> ArrowEffect;
    bool canApplyDamageToBack = true;
    platform::Vec2 originalScale;
    bool doesStickIn = true;
    bool causesHeadShotAnimation = true;
    int poisonAmount = 0;
    bool hasReducedDamageToStatue = false;
    // The pictures: in flight, and the ones lodged in the ground or a soft part (template paths below the object).
    platform::Weak<platform::GameObject> inFlightArrow;
    std::vector<platform::Weak<platform::GameObject>> inGroundArrows;
    float _timePassedWhileWaitingToFadeOut = 0;
    float _timePassedWhileFadingOut = 0;
    bool isFadingOut = false;
    float _timeToWaitUntilFadesOut = 0;
    float fadeOutOver = 1;

    std::string inFlightArrowPath;
    std::vector<std::string> inGroundArrowPaths;

private:
    bool IsHittable(const Unit& unit) const;
    float DamageAgainst(const Unit& unit, bool isCrit, bool isHead) const;
    bool ShouldLodgeIn(const platform::Collider& part, const Unit& unit, bool isHead) const;
    void PutOutFlame();
    // The side's count of flying projectiles: this one in it, or out of it.
    void CountAsFlying(bool flying);
    void UpdateStuck(float dt);
    void SetFade(float alpha);

    Team* countedFor_ = nullptr;  // the side whose count of flying projectiles includes this one
};

}  // namespace quendar

#pragma once
// The damage pipeline: melee hits and splash, then each hit's factors
// (difficulty, guard, back hits, control), numbers, blood, reflection,
// perks and life steal. The unit owns one.
#include "units/HealthTick.h"
#include "units/Unit.h"

namespace quendar {

class UnitCombat {
public:
    // How far in front of a unit its damage and healing numbers are drawn.
    static constexpr float kNumberInFront = 0.2f;

    explicit UnitCombat(Unit& unit) : unit_(unit) {}

    // Shows a damage or healing number from the pool at that point.
    static void ShowHealthTick(platform::Engine& engine, int direction, platform::Vec3 at, float amount, HealthTick::DisplayType displayType,
                               bool isCrit, float share);

    // Unit::Hit: the attack's one blow, at the unit's attack damage.
    void Hit();
    // Unit::HitWithDamage: strikes the enemy in reach, pushes and stuns it; the one hit, if any.
    Unit* HitWithDamage(float damage);
    // Unit::SplashDamage: the controlled unit's splash on the enemies near the point.
    void SplashDamage(platform::Vec3 point, float amount, Unit* targetHit);
    // Unit::Damage: makes the damage record and runs it down the pipeline.
    void Damage(float amount, float direction, Unit* inflictor, bool isHeadShot, bool isBlockable,
                Unit::DAMAGE_TYPE damageType, bool isCrit, std::optional<platform::Vec2> arrowHitLocation,
                bool canApplyDamageToback);

private:
    // The damage pipeline, step by step.
    Unit* FindMeleeTarget(float reach) const;
    void ApplyDamage(float amount, Unit* inflictor, Unit::DamageParameters& p);
    void PlayDamageSounds(const Unit* inflictor);
    float ModifiedDamage(float amount, Unit* inflictor, bool fromBehind, Unit::DamageParameters& p);
    void ShowDamageNumber(float a, const Unit::DamageParameters& p, const Unit* inflictor);
    void SpawnBlood(float a, const Unit::DamageParameters& p, const Unit* inflictor);
    void EmitStones(const Unit::DamageParameters& p, const Unit* inflictor);
    void ReflectDamage(float a, const Unit::DamageParameters& p, Unit* inflictor);
    void ApplyInflictorPerks(const Unit& inflictor);
    void LoseHealth(float a);

private:
    Unit& unit_;
};

}  // namespace quendar

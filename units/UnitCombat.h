#pragma once
// @DOC@
#include "units/HealthTick.h"
#include "units/Unit.h"

namespace quendar {

class UnitCombat {
public:
    // How far in front of a unit its damage and healing numbers are drawn.
    static constexpr float kNumberInFront = 0.2f;

    explicit UnitCombat(Unit& unit) : unit_(unit) {}

    // Shows a damage or healing number from the pool at that point.
    static void ShowHealthTick(int direction, platform::Vec3 at, float amount, HealthTick::DisplayType displayType,
                               bool isCrit, float share);

    void Hit();
    Unit* HitWithDamage(float damage);
    Unit* FindMeleeTarget(float reach) const;
    void SplashDamage(platform::Vec3 point, float amount, Unit* targetHit);
    void Damage(float amount, float direction, Unit* inflictor, bool isHeadShot, bool isBlockable, Unit::DAMAGE_TYPE damageType, bool isCrit, std::optional<platform::Vec2> arrowHitLocation, bool canApplyDamageToback);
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

#pragma once
// The statue turret (STATUE_TURRET): the caster's statue is healed a little,
// counts as shielded while the spell lives, and raises its tower, which fires
// a beam every `turretAttackSpeed` seconds at the foremost foe within
// `attackRange` of the statue.
#include "ai/Spell.h"

namespace quendar {

class Statue;

class TurretPower : public Spell {
public:
    void VisitSettings(platform::SettingsVisitor& s) override;

    // Stamps the cast, sounds the turret and heals the statue.
    void Begin() override;
    // Hides the tower while the battle still stands, then leaves the table.
    void End() override;
    // The base, then the tower shown and its shots.
    void UpdateFrame() override;
    // While the enemy attacks with its army within 10 of team's statue.
    bool AiShouldCast(const Team& team) const override;

    // The statue's health goes up by healthIncrease, up to its maximum.
    void HealStatueABit();
    // The beam's damage per second for the caster's side.
    float BeamDamagePerSecond() const;

    float turretAttackSpeed = 2;  // seconds between shots
    float turretAttackDamage = 100;
    float attackRange = 8;
    float healthIncrease = 1000;
    float _lastShootTime = 0;

private:
    Statue* CasterStatue() const;
    void Shoot(Statue& statue);
};

}  // namespace quendar

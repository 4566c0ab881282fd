#pragma once
// The healer: its "attack" heals the hurt friend its Ai chose, with a heal
// effect; it has no heal cooldown of its own beyond its attack animation.
#include <string>

#include "units/Unit.h"

namespace quendar {

class Veduv : public Unit {
public:
    // Seconds after Init before the first heal.
    static constexpr float FIRST_HEAL_DELAY = 1;
    // The heal of the player's Veduv, in units of healAmount.
    static constexpr float USER_CONTROLLED_HEAL_FACTOR = 1.5f;

    void VisitSettings(platform::SettingsVisitor& settings) override;

    // Overridden operations of Unit, in slot order.
    void Init(Team* team) override;
    void FaceDirection(float direction) override;
    void UpdateFrame() override;
    void Attack() override;
    void Hit() override;
    void Kill(bool isHeadShot, int dir, bool isSpearHeadShot, Unit* inflictor) override;
    bool IsAttacking(bool checkIfCloseToFinishing) override;

    // In the first 90 % of the heal animation.
    bool IsCastingHeal() const;
    // Who the next heal lands on: the Ai's target while it lives on this side; nullptr otherwise.
    Unit* HealTarget() const;

    float healAmount = 40;
    std::string healingAnimation;
    float lastHealEffectSpawn = 0;
};

}  // namespace quendar

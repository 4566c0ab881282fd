#pragma once
// Burn, poison, slow, freeze and stun, and healing: garrison healing, the
// controlled unit's regeneration and life steal. A view on the unit, made where it is used.
#include "units/Unit.h"

namespace quendar {

class UnitStatusEffects {
public:
    explicit UnitStatusEffects(Unit& unit) : unit_(unit) {}

    // The Unit calls of the same names: start an effect.
    void Burn(float burnAmount);
    void Poison(int amount);
    void Slow();
    void Freeze();
    void Stun(float t, bool shouldFall);
    // Unit::Heal: health up to the most, a number shown; canCure ends poisoning.
    void Heal(float amount, bool canCure, bool isLifeSteal = false);
    // Unit::ApplyLifeSteal: heals what the unit's blows have stolen.
    void ApplyLifeSteal();
    // The fixed-step work of each effect, in the order Unit::UpdateStep calls it. Where the
    // unit's own flag says there is nothing to do, as for most units in most steps, the test
    // is inline and the work is not called.
    void UpdateBurn() {
        if (unit_.IsBurnt()) UpdateWhileBurning();
    }
    void UpdateSlow() {
        if (unit_.IsSlowed()) UpdateWhileSlowed();
    }
    void UpdateFreeze() {
        if (unit_.IsFrozen()) UpdateWhileFrozen();
    }
    // Only the side's controlled unit regenerates.
    void UpdateRegeneration() {
        if (unit_.IsTeamControlled()) UpdateWhileTeamControlled();
    }
    void UpdateGarrisonHealing() {
        if (unit_.isGarrisoned) UpdateWhileSentToGarrison();
    }
    void UpdatePoison() {
        if (unit_.IsPoisoned()) UpdateWhilePoisoned();
    }

private:
    // The same steps past their flag.
    void UpdateWhileBurning();
    void UpdateWhileTeamControlled();
    void UpdateWhileSlowed();
    void UpdateWhileFrozen();
    void UpdateWhileSentToGarrison();
    void UpdateWhilePoisoned();

    Unit& unit_;
};

}  // namespace quendar

#pragma once
// @DOC@
#include "units/Unit.h"

namespace quendar {

class UnitStatusEffects {
public:
    explicit UnitStatusEffects(Unit& unit) : unit_(unit) {}

    void Burn(float burnAmount);
    void UpdateBurn();
    void Poison(int amount);
    void UpdatePoison();
    void Slow();
    void UpdateSlow();
    void Freeze();
    void UpdateFreeze();
    void Stun(float t, bool shouldFall);
    void Heal(float amount, bool canCure, bool isLifeSteal = false);
    void ApplyLifeSteal();
    void UpdateRegeneration();
    void UpdateGarrisonHealing();

private:
    Unit& unit_;
};

}  // namespace quendar

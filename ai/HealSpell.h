#pragma once
// The mass heal (HEAL): every unit of the caster's side but the statue gets
// heal beams, one after another, starting a little later the further down the
// side's list it stands, until it is whole or has been healed for 5 s.
#include "platform/core/Routine.h"
#include "ai/Spell.h"

namespace quendar {

class Unit;

class HealSpell : public Spell {
public:
    // Stamps the cast and starts one healing routine per unit of the side.
    void Begin() override;

    // The delay before unit i of the side's list starts healing: uniform between
    // 0.05·i and min(0.25·i, 3) seconds (the lower end never above the upper), plus 0.1.
    float HealDelayFor(int index);

    // The heal a beam brings.
    static constexpr float kHealPerBeam = 100;
    // The longest a unit is healed by one cast, in seconds of its routine.
    static constexpr float kLongestHeal = 5;

private:
    platform::Routine HealUpUnitWithDelay(platform::Weak<Unit> unit, float delay);
    platform::Routine HealBeam(platform::Weak<Unit> unit, float amountToHeal);
};

}  // namespace quendar

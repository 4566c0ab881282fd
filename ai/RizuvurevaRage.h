#pragma once
// The rage: while it is active its side's rizuvurevas attack faster, run with
// less drag and (on the player's side) hit harder. At the cast each of them
// roars.
#include "ai/UnitBoostSpell.h"

namespace quendar {

class RizuvurevaRage : public UnitBoostSpell {
public:
    void VisitSettings(platform::SettingsVisitor& s) override;
    void Begin() override;
    // The side attacks with rizuvurevas and its front unit is upon its foe.
    bool AiShouldCast(const Team& team) const override;
    SpellBoost Boost() const override;

    // Fields, in declaration order.
    float rizuvurevaDamageIncrease = 1.2f;       // damage factor
    float rizuvurevaAttackSpeedIncrease = 1.5f;  // attack animation speed
};

}  // namespace quendar

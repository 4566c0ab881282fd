#pragma once
// The madness: while it is active its side's zivizuvus attack faster and (on
// the player's side) hit harder; at the cast each of them roars and may throw
// its spear once more.
#include "ai/UnitBoostSpell.h"

namespace quendar {

class ZivizuvuMadness : public UnitBoostSpell {
public:
    void VisitSettings(platform::SettingsVisitor& s) override;
    void Begin() override;
    // The side attacks with zivizuvus and its front unit is upon its foe.
    bool AiShouldCast(const Team& team) const override;
    SpellBoost Boost() const override;

    // Fields, in declaration order.
    float zivizuvuDamageIncrease = 1.2f;       // damage factor
    float zivizuvuAttackSpeedIncrease = 1.5f;  // attack animation speed
};

}  // namespace quendar

#pragma once
// The gold rush: while it is active its side's miners swing faster and carry
// more gold (they read it through Team::GetSpell and SpellBoost).
#include "ai/UnitBoostSpell.h"

namespace quendar {

class MinerGoldRush : public UnitBoostSpell {
public:
    void VisitSettings(platform::SettingsVisitor& s) override;
    void Begin() override;
    // The side does not hide in its castle and has a miner to rush.
    bool AiShouldCast(const Team& team) const override;
    SpellBoost Boost() const override;

    // Fields, in declaration order: shares added to a miner's rate and bag.
    float miningSpeedIncrease = 1;
    float miningBagCapacityIncrease = 1;
};

}  // namespace quendar

/*
 * Supplies the gold rush's settings, cast sound and casting rule, and hands its two increases to
 * readers as a SpellBoost.
 */
#include "ai/MinerGoldRush.h"

#include "battle/Team.h"
#include "platform/core/Engine.h"
#include "services/SoundManager.h"

namespace quendar {

void MinerGoldRush::VisitSettings(platform::SettingsVisitor& s) {
    Spell::VisitSettings(s);
    s("miningSpeedIncrease", miningSpeedIncrease);
    s("miningBagCapacityIncrease", miningBagCapacityIncrease);
}

void MinerGoldRush::Begin() {
    Spell::Begin();
    SoundManager::PlaySoundUserInterface(engine(), "MinerGoldRush", 0.7f);
}

bool MinerGoldRush::AiShouldCast(const Team& team) const {
    return team.stance != Team::Stance::GARRISON && team.NumberOfUnitsOfType(UnitType::MINER) > 0;
}

// Only the two mining fields are set; the rest keep SpellBoost's own defaults.
SpellBoost MinerGoldRush::Boost() const {
    SpellBoost boost;
    boost.miningSpeedIncrease = miningSpeedIncrease;
    boost.bagCapacityIncrease = miningBagCapacityIncrease;
    return boost;
}

}  // namespace quendar

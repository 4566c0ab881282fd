/*
 * Supplies the rage's settings, boost and casting rule, and plays the rage effect at the side's
 * fighters when cast.
 */
#include "ai/RizuvurevaRage.h"

#include "units/Unit.h"

namespace quendar {

namespace {
constexpr float kRageVolume = 0.7f;
}  // namespace

void RizuvurevaRage::VisitSettings(platform::SettingsVisitor& s) {
    Spell::VisitSettings(s);
    s("rizuvurevaDamageIncrease", rizuvurevaDamageIncrease);
    s("rizuvurevaAttackSpeedIncrease", rizuvurevaAttackSpeedIncrease);
}

void RizuvurevaRage::Begin() {
    Spell::Begin();
    // The general roars too, though AiShouldCast asks about the plain kind alone.
    ForEachOwnUnit({UnitType::RIZUVUREVA, UnitType::RIZUVUREVA_GENERAL},
                   [](Unit& unit) { PlayRageAt(unit, kRageVolume); });
}

bool RizuvurevaRage::AiShouldCast(const Team& team) const { return FightersAreEngaged(team, UnitType::RIZUVUREVA); }

SpellBoost RizuvurevaRage::Boost() const {
    SpellBoost boost;
    // A factor, not an added share: 1.2 stands for a fifth more.
    boost.damageFactor = rizuvurevaDamageIncrease;
    boost.attackSpeed = rizuvurevaAttackSpeedIncrease;
    return boost;
}

}  // namespace quendar

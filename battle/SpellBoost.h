#pragma once
// What a side's active boost spell gives its units: the fighters' damage
// factor and attack speed under rage or madness, the miners' extra rate and
// bag under the gold rush. The spells live above the units, so ai/ answers
// for its kinds through the engine's slot (BattleRegistry::spellBoost).
#include <optional>

#include "store/Item.h"

namespace quendar {

class Spell;
class Team;

struct SpellBoost {
    float damageFactor = 1;         // multiplies a fighter's hit
    float attackSpeed = 0;          // time scale of the attack animation; 0 keeps the unit's own
    float miningSpeedIncrease = 0;  // share of its rate a miner swings faster
    float bagCapacityIncrease = 0;  // share of its bag a miner carries more
};

// The boost of the side's active spell of that item; none when the side is
// none, has no such spell active, or no one answers for the spell's kind.
std::optional<SpellBoost> ActiveSpellBoost(const Team* team, Item item);

}  // namespace quendar

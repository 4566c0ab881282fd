/*
 * Finds the side's spell for an item and lets the registry's callback turn it into a boost.
 */
#include "battle/SpellBoost.h"

#include "battle/BattleRegistry.h"
#include "battle/Team.h"

namespace quendar {

std::optional<SpellBoost> ActiveSpellBoost(const Team* team, Item item) {
    const Spell* spell = team ? team->GetSpell(item) : nullptr;
    if (!spell) return std::nullopt;
    const auto& answer = BattleRegistry::Of(team->engine()).spellBoost;
    return answer ? answer(*spell) : std::nullopt;
}

}  // namespace quendar

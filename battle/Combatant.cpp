/*
 * Holds the kind tables of the battle core and the base's empty defaults. Kind names go straight
 * through to the unit type functions, and FormationRank reads its answer off formationOrder.
 */
#include "battle/Combatant.h"

#include <algorithm>

#include "battle/Team.h"

namespace quendar {

Combatant::Combatant() = default;

Combatant::~Combatant() = default;

// The place in the list is the rank, so inserting or moving an entry shifts the ranks behind it:
// RIZUVUREVA_GENERAL is 0, ARCHER 7 and MINER 10.
const std::vector<Combatant::Type> Combatant::formationOrder = {
    Type::RIZUVUREVA_GENERAL, Type::GIANT,        Type::MINION,         Type::ZIVIZUVU_RODEVED,
    Type::ZIVIZUVU,           Type::RIZUVUREVA,   Type::RIZUVUREVA_ENDLESS_UNDEAD, Type::ARCHER,
    Type::DUROZOVO,           Type::VEDUV,        Type::MINER,          Type::STATUE,
    Type::GIANT_BOSS,         Type::GIANT_LEADER, Type::ZIVIZUVU_GOLD,  Type::ZOMBIE,
    Type::ZOMBIE_RISER,       Type::ZOMBIE_TANK,  Type::ZOMBIE_THROWER, Type::ZOMBIE_RUNNER,
    Type::ZOMBIE_RISER_CRAWLER, Type::ZOMBIE_KAI, Type::ZOMBIE_LEADER,  Type::ZOMBIE_TANK_LEADER,
};

const std::vector<Combatant::Type> Combatant::buyOrder = {Type::GIANT,      Type::DUROZOVO, Type::ZIVIZUVU,
                                                Type::RIZUVUREVA, Type::ARCHER,   Type::MINER};

platform::EnumNames<Combatant::Type> Combatant::TypeNames() { return UnitTypeNames(); }

std::string_view Combatant::TypeName(Type type) { return UnitTypeName(type); }

std::optional<Combatant::Type> Combatant::TypeFromName(std::string_view name) { return UnitTypeFromName(name); }

// The -1 of an unlisted kind is below the front's 0, so a plain ascending sort by rank would put
// that kind first.
int Combatant::FormationRank(Type type) {
    auto it = std::find(formationOrder.begin(), formationOrder.end(), type);
    return it == formationOrder.end() ? -1 : static_cast<int>(it - formationOrder.begin());
}

// Empty defaults let the core call these on any combatant without asking its kind first.
void Combatant::SetMiningOverrides(float, float) {}

void Combatant::SetSash(const std::string&) {}

void Combatant::SetHealth(float) {}

}  // namespace quendar

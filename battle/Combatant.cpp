#include "battle/Combatant.h"

#include <algorithm>

#include "battle/Team.h"

namespace quendar {

Combatant::Combatant() = default;

Combatant::~Combatant() = default;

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

platform::EnumNames<Combatant::Type> Combatant::TypeNames() {
    static const platform::EnumNames<Type> names = {
        {Type::MINION, "MINION"}, {Type::RIZUVUREVA, "RIZUVUREVA"}, {Type::ARCHER, "ARCHER"},
        {Type::ZIVIZUVU, "ZIVIZUVU"}, {Type::DUROZOVO, "DUROZOVO"}, {Type::GIANT, "GIANT"},
        {Type::MINER, "MINER"}, {Type::STATUE, "STATUE"}, {Type::RIZUVUREVA_GENERAL, "RIZUVUREVA_GENERAL"},
        {Type::GIANT_BOSS, "GIANT_BOSS"}, {Type::GIANT_LEADER, "GIANT_LEADER"},
        {Type::ZIVIZUVU_GOLD, "ZIVIZUVU_GOLD"}, {Type::ZIVIZUVU_ELITE, "ZIVIZUVU_ELITE"},
        {Type::ARCHER_ELITE, "ARCHER_ELITE"}, {Type::BARRICADE, "BARRICADE"}, {Type::ZOMBIE, "ZOMBIE"},
        {Type::ZOMBIE_RISER, "ZOMBIE_RISER"}, {Type::ZOMBIE_TANK, "ZOMBIE_TANK"},
        {Type::ZOMBIE_THROWER, "ZOMBIE_THROWER"}, {Type::ZOMBIE_RUNNER, "ZOMBIE_RUNNER"},
        {Type::ZOMBIE_RISER_CRAWLER, "ZOMBIE_RISER_CRAWLER"}, {Type::ZOMBIE_KAI, "ZOMBIE_KAI"},
        {Type::VEDUV, "VEDUV"}, {Type::ZOMBIE_LEADER, "ZOMBIE_LEADER"},
        {Type::ZOMBIE_TANK_LEADER, "ZOMBIE_TANK_LEADER"}, {Type::ZIVIZUVU_RODEVED, "ZIVIZUVU_RODEVED"},
        {Type::RIZUVUREVA_ENDLESS_UNDEAD, "RIZUVUREVA_ENDLESS_UNDEAD"},
        {Type::ZOMBIE_KAI_GIANT, "ZOMBIE_KAI_GIANT"}, {Type::ZOMBIE_STONE_GIANT, "ZOMBIE_STONE_GIANT"},
        {Type::KING, "KING"}, {Type::ARCHER_GOLDEN, "ARCHER_GOLDEN"},
    };
    return names;
}

std::string_view Combatant::TypeName(Type type) { return platform::EnumName(type, TypeNames(), "UNKNOWN"); }

std::optional<Combatant::Type> Combatant::TypeFromName(std::string_view name) {
    return platform::EnumFromName(name, TypeNames());
}

int Combatant::FormationRank(Type type) {
    auto it = std::find(formationOrder.begin(), formationOrder.end(), type);
    return it == formationOrder.end() ? -1 : static_cast<int>(it - formationOrder.begin());
}

void Combatant::SetMiningOverrides(float, float) {}

void Combatant::SetSash(const std::string&) {}

float Combatant::TeamDirection() const { return team ? static_cast<float>(team->direction) : 1.f; }

void Combatant::SetHealth(float) {}

}  // namespace quendar

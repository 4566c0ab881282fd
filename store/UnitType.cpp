/*
 * Ties each unit kind to its value name and its stored number through one table, which all the
 * lookups read. A kind left out of that table would get no name and could not be found by name or
 * number, even though the enum declares it, so a new kind has to be added in both places.
 */
#include "store/UnitType.h"

namespace quendar {

platform::EnumNames<UnitType> UnitTypeNames() {
    // Built on the first call and kept for the rest of the run, so later lookups reuse it.
    static const platform::EnumNames<UnitType> names = {
        {UnitType::MINION, "MINION"}, {UnitType::RIZUVUREVA, "RIZUVUREVA"}, {UnitType::ARCHER, "ARCHER"},
        {UnitType::ZIVIZUVU, "ZIVIZUVU"}, {UnitType::DUROZOVO, "DUROZOVO"}, {UnitType::GIANT, "GIANT"},
        {UnitType::MINER, "MINER"}, {UnitType::STATUE, "STATUE"}, {UnitType::RIZUVUREVA_GENERAL, "RIZUVUREVA_GENERAL"},
        {UnitType::GIANT_BOSS, "GIANT_BOSS"}, {UnitType::GIANT_LEADER, "GIANT_LEADER"},
        {UnitType::ZIVIZUVU_GOLD, "ZIVIZUVU_GOLD"}, {UnitType::ZIVIZUVU_ELITE, "ZIVIZUVU_ELITE"},
        {UnitType::ARCHER_ELITE, "ARCHER_ELITE"}, {UnitType::BARRICADE, "BARRICADE"}, {UnitType::ZOMBIE, "ZOMBIE"},
        {UnitType::ZOMBIE_RISER, "ZOMBIE_RISER"}, {UnitType::ZOMBIE_TANK, "ZOMBIE_TANK"},
        {UnitType::ZOMBIE_THROWER, "ZOMBIE_THROWER"}, {UnitType::ZOMBIE_RUNNER, "ZOMBIE_RUNNER"},
        {UnitType::ZOMBIE_RISER_CRAWLER, "ZOMBIE_RISER_CRAWLER"}, {UnitType::ZOMBIE_KAI, "ZOMBIE_KAI"},
        {UnitType::VEDUV, "VEDUV"}, {UnitType::ZOMBIE_LEADER, "ZOMBIE_LEADER"},
        {UnitType::ZOMBIE_TANK_LEADER, "ZOMBIE_TANK_LEADER"}, {UnitType::ZIVIZUVU_RODEVED, "ZIVIZUVU_RODEVED"},
        {UnitType::RIZUVUREVA_ENDLESS_UNDEAD, "RIZUVUREVA_ENDLESS_UNDEAD"},
        {UnitType::ZOMBIE_KAI_GIANT, "ZOMBIE_KAI_GIANT"}, {UnitType::ZOMBIE_STONE_GIANT, "ZOMBIE_STONE_GIANT"},
        {UnitType::KING, "KING"}, {UnitType::ARCHER_GOLDEN, "ARCHER_GOLDEN"},
    };
    return names;
}

std::string_view UnitTypeName(UnitType type) { return platform::EnumName(type, UnitTypeNames(), "UNKNOWN"); }

// Compares as numbers and never casts the input to the enum, so an out-of-range value cannot turn
// into a made-up kind: 30 gives ARCHER_GOLDEN, while 31 or -1 matches no row and gives none.
std::optional<UnitType> UnitTypeFromValue(long long value) {
    for (const auto& [kind, name] : UnitTypeNames())
        if (static_cast<long long>(kind) == value) return kind;
    return std::nullopt;
}

std::optional<UnitType> UnitTypeFromName(std::string_view name) { return platform::EnumFromName(name, UnitTypeNames()); }

}  // namespace quendar

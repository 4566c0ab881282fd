#pragma once
// The kinds of unit. They sit this low because the store keys skins and
// prices by them; the battle names them Unit::Type.
#include <optional>
#include <string_view>

#include "platform/core/EnumSetting.h"

namespace quendar {

// Keys unit templates, pools, skins and the formation order.
enum class UnitType {
    MINION = 0, RIZUVUREVA = 1, ARCHER = 2, ZIVIZUVU = 3, DUROZOVO = 4, GIANT = 5, MINER = 6, STATUE = 7,
    RIZUVUREVA_GENERAL = 8, GIANT_BOSS = 9, GIANT_LEADER = 10, ZIVIZUVU_GOLD = 11, ZIVIZUVU_ELITE = 12,
    ARCHER_ELITE = 13, BARRICADE = 14, ZOMBIE = 15, ZOMBIE_RISER = 16, ZOMBIE_TANK = 17, ZOMBIE_THROWER = 18,
    ZOMBIE_RUNNER = 19, ZOMBIE_RISER_CRAWLER = 20, ZOMBIE_KAI = 21, VEDUV = 22, ZOMBIE_LEADER = 23,
    ZOMBIE_TANK_LEADER = 24, ZIVIZUVU_RODEVED = 25, RIZUVUREVA_ENDLESS_UNDEAD = 26, ZOMBIE_KAI_GIANT = 27,
    ZOMBIE_STONE_GIANT = 28, KING = 29, ARCHER_GOLDEN = 30,
};

// Every kind with its value name, as saves and templates write it.
platform::EnumNames<UnitType> UnitTypeNames();
// The kind's value name; "UNKNOWN" for a value outside the list.
std::string_view UnitTypeName(UnitType type);
// The kind of a stored number; none for a number that is no kind.
std::optional<UnitType> UnitTypeFromValue(long long value);
// The kind of a value name; none for an unknown name.
std::optional<UnitType> UnitTypeFromName(std::string_view name);

}  // namespace quendar

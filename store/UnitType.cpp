#include "store/UnitType.h"

namespace quendar {

platform::EnumNames<UnitType> UnitTypeNames() {
    using Type = UnitType;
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

}  // namespace quendar

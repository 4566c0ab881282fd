#pragma once
// The base component of every combatant on the battlefield: unit kinds,
// statues, barricades, the King and the dead.
#include <optional>
#include <string>
#include <string_view>

#include "platform/Component.h"

namespace quendar {

class Unit : public platform::Component {
public:
    // Keys unit templates, pools, skins and the formation order.
    enum class Type {
        MINION = 0, RIZUVUREVA = 1, ARCHER = 2, ZIVIZUVU = 3, DUROZOVO = 4, GIANT = 5, MINER = 6, STATUE = 7,
        RIZUVUREVA_GENERAL = 8, GIANT_BOSS = 9, GIANT_LEADER = 10, ZIVIZUVU_GOLD = 11, ZIVIZUVU_ELITE = 12,
        ARCHER_ELITE = 13, BARRICADE = 14, ZOMBIE = 15, ZOMBIE_RISER = 16, ZOMBIE_TANK = 17, ZOMBIE_THROWER = 18,
        ZOMBIE_RUNNER = 19, ZOMBIE_RISER_CRAWLER = 20, ZOMBIE_KAI = 21, VEDUV = 22, ZOMBIE_LEADER = 23,
        ZOMBIE_TANK_LEADER = 24, ZIVIZUVU_RODEVED = 25, RIZUVUREVA_ENDLESS_UNDEAD = 26, ZOMBIE_KAI_GIANT = 27,
        ZOMBIE_STONE_GIANT = 28, KING = 29, ARCHER_GOLDEN = 30,
    };
    static constexpr int kTypeCount = 31;

    enum class DAMAGE_TYPE { NORMAL = 0, FIRE = 1, CRIT = 2, POISON = 3 };

    // Value names, as records and templates store them ("MINER").
    static std::string_view TypeName(Type type);
    static std::optional<Type> TypeFromName(std::string_view name);
};

}  // namespace quendar

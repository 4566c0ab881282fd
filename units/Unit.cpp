#include "units/Unit.h"

#include <array>

namespace quendar {
namespace {
constexpr std::array<std::string_view, Unit::kTypeCount> kTypeNames = {
    "MINION", "RIZUVUREVA", "ARCHER", "ZIVIZUVU", "DUROZOVO", "GIANT", "MINER", "STATUE",
    "RIZUVUREVA_GENERAL", "GIANT_BOSS", "GIANT_LEADER", "ZIVIZUVU_GOLD", "ZIVIZUVU_ELITE", "ARCHER_ELITE",
    "BARRICADE", "ZOMBIE", "ZOMBIE_RISER", "ZOMBIE_TANK", "ZOMBIE_THROWER", "ZOMBIE_RUNNER",
    "ZOMBIE_RISER_CRAWLER", "ZOMBIE_KAI", "VEDUV", "ZOMBIE_LEADER", "ZOMBIE_TANK_LEADER", "ZIVIZUVU_RODEVED",
    "RIZUVUREVA_ENDLESS_UNDEAD", "ZOMBIE_KAI_GIANT", "ZOMBIE_STONE_GIANT", "KING", "ARCHER_GOLDEN",
};
}  // namespace

std::string_view Unit::TypeName(Type type) {
    const int index = static_cast<int>(type);
    return index >= 0 && index < kTypeCount ? kTypeNames[index] : std::string_view("UNKNOWN");
}

std::optional<Unit::Type> Unit::TypeFromName(std::string_view name) {
    for (int i = 0; i < kTypeCount; ++i)
        if (kTypeNames[i] == name) return static_cast<Type>(i);
    return std::nullopt;
}

}  // namespace quendar

#include "store/Item.h"

#include <array>

namespace quendar {
namespace {
constexpr std::array<std::string_view, kItemCount> kNames = {
    "MINER_GOLD_RUSH", "RIZUVUREVA_RAGE", "VUZEDIVO_RAIN", "ZIVIZUVU_MADNESS", "SPAWN_VEDUV",
    "STATUE_TURRET", "GOLDEN_ZIVIZUVU", "THE_ELITE", "THE_ANCIENT_GIANT", "BASIC_LOOT_BOX",
    "LIGHTNING_STORM", "TRAINING_HASTE", "RAISE_GOLD", "SUMMON_DEAD_THROWER", "SUMMON_POUNCER",
    "SUMMON_STONE_GIANT", "SUMMON_GOLDEN_VUZEDIVO", "SUMMON_KAI", "HEAL",
};
}  // namespace

std::string_view ItemName(Item item) { return kNames[static_cast<std::size_t>(item)]; }

std::optional<Item> ItemFromName(std::string_view name) {
    for (std::size_t i = 0; i < kNames.size(); ++i)
        if (kNames[i] == name) return static_cast<Item>(i);
    return std::nullopt;
}

}  // namespace quendar

#pragma once
// The shop and battle items, stored and keyed by value name ("HEAL").
#include <optional>
#include <string_view>

#include "platform/core/EnumSetting.h"

namespace quendar {

enum class Item {
    MINER_GOLD_RUSH = 0, RIZUVUREVA_RAGE = 1, VUZEDIVO_RAIN = 2, ZIVIZUVU_MADNESS = 3, SPAWN_VEDUV = 4,
    STATUE_TURRET = 5, GOLDEN_ZIVIZUVU = 6, THE_ELITE = 7, THE_ANCIENT_GIANT = 8, BASIC_LOOT_BOX = 9,
    LIGHTNING_STORM = 10, TRAINING_HASTE = 11, RAISE_GOLD = 12, SUMMON_DEAD_THROWER = 13, SUMMON_POUNCER = 14,
    SUMMON_STONE_GIANT = 15, SUMMON_GOLDEN_VUZEDIVO = 16, SUMMON_KAI = 17, HEAL = 18,
};
constexpr int kItemCount = 19;

// Value names, as the store and the asset lists key items ("HEAL").
platform::EnumNames<Item> ItemNames();
std::string_view ItemName(Item item);
std::optional<Item> ItemFromName(std::string_view name);

}  // namespace quendar

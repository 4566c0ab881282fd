/*
 * Translates items to and from their value names through one table, so both directions agree.
 */
#include "store/Item.h"

namespace quendar {

platform::EnumNames<Item> ItemNames() {
    // These strings are the keys of the saved ledgers and of the catalogue's "item" setting, so
    // changing one would cut stored counts off from their item. A new Item value needs an entry
    // here as well as a higher kItemCount.
    static const platform::EnumNames<Item> names = {
        {Item::MINER_GOLD_RUSH, "MINER_GOLD_RUSH"}, {Item::RIZUVUREVA_RAGE, "RIZUVUREVA_RAGE"},
        {Item::VUZEDIVO_RAIN, "VUZEDIVO_RAIN"}, {Item::ZIVIZUVU_MADNESS, "ZIVIZUVU_MADNESS"},
        {Item::SPAWN_VEDUV, "SPAWN_VEDUV"}, {Item::STATUE_TURRET, "STATUE_TURRET"},
        {Item::GOLDEN_ZIVIZUVU, "GOLDEN_ZIVIZUVU"}, {Item::THE_ELITE, "THE_ELITE"},
        {Item::THE_ANCIENT_GIANT, "THE_ANCIENT_GIANT"}, {Item::BASIC_LOOT_BOX, "BASIC_LOOT_BOX"},
        {Item::LIGHTNING_STORM, "LIGHTNING_STORM"}, {Item::TRAINING_HASTE, "TRAINING_HASTE"},
        {Item::RAISE_GOLD, "RAISE_GOLD"}, {Item::SUMMON_DEAD_THROWER, "SUMMON_DEAD_THROWER"},
        {Item::SUMMON_POUNCER, "SUMMON_POUNCER"}, {Item::SUMMON_STONE_GIANT, "SUMMON_STONE_GIANT"},
        {Item::SUMMON_GOLDEN_VUZEDIVO, "SUMMON_GOLDEN_VUZEDIVO"}, {Item::SUMMON_KAI, "SUMMON_KAI"},
        {Item::HEAL, "HEAL"},
    };
    return names;
}

std::string_view ItemName(Item item) { return platform::EnumName(item, ItemNames()); }

std::optional<Item> ItemFromName(std::string_view name) { return platform::EnumFromName(name, ItemNames()); }

}  // namespace quendar

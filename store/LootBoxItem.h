#pragma once
// One reward of a chest or of a rewarded-ad panel: gems, a battle item, a
// skin or stars, with its weight in the loot table (LootTable).
#include <functional>
#include <optional>
#include <string>

#include "platform/core/EnumSetting.h"
#include "platform/core/Settings.h"
#include "store/Item.h"
#include "store/Skin.h"

namespace platform {
class Engine;
class GameObject;
}  // namespace platform

namespace quendar {

class LootBoxItem {
public:
    enum class LootType { GEM = 0, ITEM = 1, SKIN = 2, STAR = 3 };
    // The share of a skin's price paid in gems when the skin is already owned.
    static constexpr float GEM_BECAUSE_ALREADY_OWN_FRACTION = 0.25f;

    LootBoxItem() = default;
    LootBoxItem(LootType type, int amount, int rarity) : lootType(type), amount(amount), rarity(rarity) {}
    LootBoxItem(LootType type, int amount, int rarity, Item item)
        : lootType(type), amount(amount), rarity(rarity), itemType(item) {}
    LootBoxItem(LootType type, int amount, int rarity, Skin skin)
        : lootType(type), amount(amount), rarity(rarity), skin(std::move(skin)) {}

    // The types' value names ("GEM").
    static platform::EnumNames<LootType> LootTypeNames();
    // The skin of a kind by name, for a skin reward; none when the catalogue has no such skin.
    using SkinFinder = std::function<std::optional<Skin>(Skin::SkinableUnit, const std::string&)>;
    // A reward as a level's record writes it: {"lootType": "GEM"|"ITEM"|"SKIN"|"STAR", "amount": n,
    // "rarity": n (optional), "itemType": item name (ITEM), "skinUnit" and "skinName" (SKIN)}.
    // None, with one line logged, for a record it cannot use.
    static std::optional<LootBoxItem> Read(const platform::json& record, const SkinFinder& findSkin);

    // The weight of a reward costing gemCost gems: 3000 / gemCost in single
    // precision, rounded half to even; 0 (never drawn) for a price of 0 or less.
    static int GemCostToRarity(int gemCost);

    // Pays the reward out: stars through AwardStars (doubled), an item, gems
    // (flying from origin when hasAnimation), or the skin bought for nothing.
    // False only when the skin was owned already and a quarter of its price
    // was paid in gems instead.
    bool GiveToUser(platform::Engine& engine, const platform::GameObject* origin, bool hasAnimation) const;
    // The display name: "10 Gems", the item's catalogue title, "MINER " + the skin's title, "" for stars.
    std::string GetName(platform::Engine& engine) const;
    // The log form: weight + " - Gems: " + amount, " - Item: " + item, " - Skin: " + skin name; "" for stars.
    std::string ToString() const;
    // Whether both are the same table entry (kind, amount and what they give).
    bool SameEntry(const LootBoxItem& other) const;

    LootType lootType = LootType::GEM;
    int amount = 0;
    int rarity = 1;
    Item itemType = Item::MINER_GOLD_RUSH;
    std::optional<Skin> skin;

private:
    bool GiveSkin(platform::Engine& engine, const platform::GameObject* origin, bool hasAnimation) const;
};

}  // namespace quendar

#include "store/LootBoxItem.h"

#include <cmath>

#include "platform/core/Log.h"
#include "store/SkinShopController.h"
#include "store/GemController.h"
#include "store/InventoryController.h"
#include "store/ItemData.h"
#include "store/LootBoxData.h"

namespace quendar {

using platform::Log;

platform::EnumNames<LootBoxItem::LootType> LootBoxItem::LootTypeNames() {
    static const platform::EnumNames<LootType> names = {
        {LootType::GEM, "GEM"}, {LootType::ITEM, "ITEM"}, {LootType::SKIN, "SKIN"}, {LootType::STAR, "STAR"}};
    return names;
}

int LootBoxItem::GemCostToRarity(int gemCost) {
    if (gemCost <= 0) return 0;
    return static_cast<int>(std::lrint(3000.0f / static_cast<float>(gemCost)));
}

bool LootBoxItem::GiveToUser(platform::Engine& engine, const platform::GameObject* origin, bool hasAnimation) const {
    Log::Info("Give reward to user: " + std::to_string(amount) + " " +
              platform::EnumName(lootType, LootTypeNames()));
    switch (lootType) {
    case LootType::STAR: LootBoxData::Of(engine).AwardStars(amount); return true;
    case LootType::ITEM: InventoryController::Of(engine).GiveItem(itemType, 1, hasAnimation); return true;
    case LootType::GEM: GemController::Of(engine).GiveGems(amount, hasAnimation, std::nullopt, origin); return true;
    case LootType::SKIN: return GiveSkin(engine, origin, hasAnimation);
    }
    return true;
}

bool LootBoxItem::GiveSkin(platform::Engine& engine, const platform::GameObject* origin, bool hasAnimation) const {
    if (!skin) {
        Log::Error("Loot box: a skin reward without a skin pays nothing");
        return true;
    }
    SkinShopController& skins = SkinShopController::Of(engine);
    if (!skins.IsPurchased(&*skin)) {
        if (!skins.Purchase(*skin, true)) Log::Error("Loot box: the skin " + skin->name + " could not be given");
        return true;
    }
    const int gems = static_cast<int>(std::lrint(GEM_BECAUSE_ALREADY_OWN_FRACTION * static_cast<float>(skin->cost)));
    if (gems > 0) GemController::Of(engine).GiveGems(gems, hasAnimation, std::nullopt, origin);
    return false;
}

std::string LootBoxItem::GetName(platform::Engine& engine) const {
    switch (lootType) {
    case LootType::GEM: return std::to_string(amount) + " Gems";
    case LootType::ITEM: {
        const ItemData* row = InventoryController::Of(engine).GetItemData(itemType);
        return row ? row->title : std::string(ItemName(itemType));
    }
    case LootType::SKIN:
        return skin ? std::string(platform::EnumName(skin->unit, Skin::SkinableUnitNames())) + " " + skin->title : "";
    case LootType::STAR: return "";
    }
    return "";
}

std::string LootBoxItem::ToString() const {
    const std::string weight = std::to_string(rarity);
    switch (lootType) {
    case LootType::GEM: return weight + " - Gems: " + std::to_string(amount);
    case LootType::ITEM: return weight + " - Item: " + std::string(ItemName(itemType));
    case LootType::SKIN: return weight + " - Skin: " + (skin ? skin->name : "");
    case LootType::STAR: return "";
    }
    return "";
}

bool LootBoxItem::SameEntry(const LootBoxItem& other) const {
    if (lootType != other.lootType || amount != other.amount) return false;
    if (lootType == LootType::ITEM) return itemType == other.itemType;
    if (lootType == LootType::SKIN)
        return skin.has_value() == other.skin.has_value() && (!skin || (skin->unit == other.skin->unit &&
                                                                         skin->name == other.skin->name));
    return true;
}

}  // namespace quendar

/*
 * Reads, pays out, names and compares single rewards, with lootType deciding which of the other
 * fields count. Read builds a reward from a JSON record and rejects the whole record at the first
 * bad field. GiveToUser passes the reward to the controller that holds that kind of goods, and its
 * result tells LootBoxData whether a skin became gems. SameEntry and the text methods switch on
 * the same lootType, so a new kind needs a branch in each of them.
 */
#include "store/LootBoxItem.h"

#include <cmath>
#include <cstdint>
#include <limits>

#include "platform/core/Log.h"
#include "store/SkinShopController.h"
#include "store/GemController.h"
#include "store/InventoryController.h"
#include "store/ItemData.h"
#include "store/LootBoxData.h"

namespace quendar {

using platform::Log;

platform::EnumNames<LootBoxItem::LootType> LootBoxItem::LootTypeNames() {
    // Built once and shared by reading and logging, so a record's spelling and the log's agree.
    static const platform::EnumNames<LootType> names = {
        {LootType::GEM, "GEM"}, {LootType::ITEM, "ITEM"}, {LootType::SKIN, "SKIN"}, {LootType::STAR, "STAR"}};
    return names;
}

namespace {
// Logs and returns the empty result in one step, so each check in Read can end with a single
// return.
std::optional<LootBoxItem> Refuse(const std::string& why) {
    Log::Warning("LootBoxItem: a reward record is left out: " + why);
    return std::nullopt;
}

// The named text field of the record; empty when it is missing or not a text.
std::string TextField(const platform::json& record, const char* key) {
    const auto it = record.find(key);
    // A missing field and a wrongly typed one look alike to the callers, which then fail to match
    // a name and refuse the record.
    return it != record.end() && it->is_string() ? it->get<std::string>() : std::string();
}
}  // namespace

std::optional<LootBoxItem> LootBoxItem::Read(const platform::json& record, const SkinFinder& findSkin) {
    if (!record.is_object()) return Refuse("it is not an object");
    LootBoxItem item;
    if (!platform::EnumFromName(TextField(record, "lootType"), LootTypeNames(), item.lootType))
        return Refuse("no known \"lootType\"");
    const auto amount = record.find("amount");
    // Compared in 64 bits before narrowing: 2147483648 is refused here instead of turning into a
    // negative int.
    if (amount == record.end() || !amount->is_number_integer() || amount->get<std::int64_t>() < 0 ||
        amount->get<std::int64_t>() > std::numeric_limits<int>::max())
        return Refuse("\"amount\" is not a whole number from 0 up");
    item.amount = amount->get<int>();
    const auto rarity = record.find("rarity");
    // Without the field the member's default weight of 1 stands; a field that is present but
    // invalid still refuses the record.
    if (rarity != record.end()) {
        if (!rarity->is_number_integer() || rarity->get<std::int64_t>() < 0 ||
            rarity->get<std::int64_t>() > std::numeric_limits<int>::max())
            return Refuse("\"rarity\" is not a whole number from 0 up");
        item.rarity = rarity->get<int>();
    }
    // Looked up for ITEM rewards alone, so a stray "itemType" in a gem record is ignored.
    if (item.lootType == LootType::ITEM) {
        const std::optional<Item> kind = ItemFromName(TextField(record, "itemType"));
        if (!kind) return Refuse("no known \"itemType\"");
        item.itemType = *kind;
    }
    if (item.lootType == LootType::SKIN) {
        Skin::SkinableUnit unit{};
        if (!platform::EnumFromName(TextField(record, "skinUnit"), Skin::SkinableUnitNames(), unit))
            return Refuse("no known \"skinUnit\"");
        // Without a finder no skin can be resolved, so every SKIN record is refused.
        item.skin = findSkin ? findSkin(unit, TextField(record, "skinName")) : std::nullopt;
        if (!item.skin) return Refuse("no such skin \"" + TextField(record, "skinName") + "\"");
    }
    return item;
}

int LootBoxItem::GemCostToRarity(int gemCost) {
    if (gemCost <= 0) return 0;
    // A price of 40 gives 75; 48 gives 62.5, which rounds to the even 62; 400 gives 7.5 and so 8.
    // At 6000 the quotient is 0.5 and rounds to 0, as it does for anything dearer.
    return static_cast<int>(std::lrint(3000.0f / static_cast<float>(gemCost)));
}

bool LootBoxItem::GiveToUser(platform::Engine& engine, const platform::GameObject* origin, bool hasAnimation) const {
    Log::Info("Give reward to user: " + std::to_string(amount) + " " +
              platform::EnumName(lootType, LootTypeNames()));
    switch (lootType) {
    // Neither origin nor hasAnimation applies to stars: AwardStars calls its own hook whenever one
    // is set. An amount of 3 adds 6 stars.
    case LootType::STAR: LootBoxData::Of(engine).AwardStars(amount); return true;
    case LootType::ITEM: InventoryController::Of(engine).GiveItem(itemType, 1, hasAnimation); return true;
    case LootType::GEM: GemController::Of(engine).GiveGems(amount, hasAnimation, std::nullopt, origin); return true;
    case LootType::SKIN: return GiveSkin(engine, origin, hasAnimation);
    }
    // Reached only with a lootType outside the four values, since each case returns.
    return true;
}

// The result answers one question, whether the skin was already owned, and not whether the payment
// worked. A missing skin or a failed purchase is therefore logged and still returns true, which
// keeps PayOut from marking it as paid in gems.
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
    // A skin costing 150 gives 37.5 and pays 38 gems; one costing 50 gives 12.5 and pays 12,
    // halves going to the even number. A cost of 2 rounds to 0: no gems are given, yet the result
    // is still false.
    const int gems = static_cast<int>(std::lrint(GEM_BECAUSE_ALREADY_OWN_FRACTION * static_cast<float>(skin->cost)));
    if (gems > 0) GemController::Of(engine).GiveGems(gems, hasAnimation, std::nullopt, origin);
    return false;
}

std::string LootBoxItem::GetName(platform::Engine& engine) const {
    switch (lootType) {
    case LootType::GEM: return std::to_string(amount) + " Gems";
    case LootType::ITEM: {
        const ItemData* row = InventoryController::Of(engine).GetItemData(itemType);
        // An item with no catalogue row is shown by its value name, so the player sees something
        // rather than an empty label.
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

// The weight is left out on purpose of the comparison: 10 gems at weight 5 and 10 gems at weight 9
// are the same entry.
bool LootBoxItem::SameEntry(const LootBoxItem& other) const {
    if (lootType != other.lootType || amount != other.amount) return false;
    if (lootType == LootType::ITEM) return itemType == other.itemType;
    // Presence is compared first, so other.skin is dereferenced only when both hold a skin; two
    // rewards without one count as equal. Unit and name together identify a skin, and its price
    // and title play no part.
    if (lootType == LootType::SKIN)
        return skin.has_value() == other.skin.has_value() && (!skin || (skin->unit == other.skin->unit &&
                                                                         skin->name == other.skin->name));
    return true;
}

}  // namespace quendar

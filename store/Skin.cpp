/*
 * Turns a skin file's record into a checked Skin and works out what that skin puts on a slot. Read
 * tests the kind and the price strictly, then leaves the fields to VisitSettings. Two switches
 * translate between skin kinds and unit types, and AttachmentFor resolves a slot and level through
 * GetAllSlotMappings.
 */
#include "store/Skin.h"

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <utility>

#include "platform/core/Log.h"

namespace quendar {

namespace {

// A price a skin file may give: a whole number of gems, 0 or more, that fits an int.
bool IsPrice(const platform::json& value) {
    // Compared at 64 bits before any narrowing, so 3000000000 is refused instead of wrapping to a
    // wrong int. A value such as 5.0 is a float in JSON, fails both tests and is refused too.
    if (value.is_number_unsigned()) return std::in_range<int>(value.get<std::uint64_t>());
    if (value.is_number_integer()) return value.get<std::int64_t>() >= 0 && std::in_range<int>(value.get<std::int64_t>());
    return false;
}

// Only the answer matters; the kind found is dropped, and VisitSettings reads it again into the
// skin.
bool NamesAKind(const platform::json& value) {
    Skin::SkinableUnit kind{};
    return value.is_string() && platform::EnumFromName(value.get<std::string>(), Skin::SkinableUnitNames(), kind);
}

}  // namespace

// This cannot be reversed for the miner: three kinds give MINER, while KindWornBy(MINER) gives
// back the MINER kind alone.
UnitType Skin::GetTypeFromSkinnableUnit(SkinableUnit kind) {
    switch (kind) {
        case SkinableUnit::RIZUVUREVA: return UnitType::RIZUVUREVA;
        case SkinableUnit::ARCHER: return UnitType::ARCHER;
        case SkinableUnit::ZIVIZUVU: return UnitType::ZIVIZUVU;
        case SkinableUnit::GIANT: return UnitType::GIANT;
        case SkinableUnit::DUROZOVO: return UnitType::DUROZOVO;
        case SkinableUnit::MINER:
        case SkinableUnit::CASTLE_ARCHER:
        case SkinableUnit::STATUE: return UnitType::MINER;
    }
    // Reached only by a value outside the enumerators. The switch has no default, so a compiler
    // can warn when a new kind is not handled.
    return UnitType::MINER;
}

std::optional<Skin::SkinableUnit> Skin::KindWornBy(UnitType type) {
    switch (type) {
        case UnitType::MINER: return SkinableUnit::MINER;
        case UnitType::RIZUVUREVA: return SkinableUnit::RIZUVUREVA;
        case UnitType::ARCHER: return SkinableUnit::ARCHER;
        case UnitType::ZIVIZUVU: return SkinableUnit::ZIVIZUVU;
        case UnitType::GIANT: return SkinableUnit::GIANT;
        case UnitType::DUROZOVO: return SkinableUnit::DUROZOVO;
        default: return std::nullopt;
    }
}

// Read, VisitSettings and the error text share this table. A new kind needs a row here, or
// NamesAKind refuses each file that names it.
platform::EnumNames<Skin::SkinableUnit> Skin::SkinableUnitNames() {
    static const platform::EnumNames<SkinableUnit> names = {
        {SkinableUnit::MINER, "MINER"},   {SkinableUnit::RIZUVUREVA, "RIZUVUREVA"},
        {SkinableUnit::ARCHER, "ARCHER"}, {SkinableUnit::ZIVIZUVU, "ZIVIZUVU"},
        {SkinableUnit::CASTLE_ARCHER, "CASTLE_ARCHER"}, {SkinableUnit::GIANT, "GIANT"},
        {SkinableUnit::DUROZOVO, "DUROZOVO"}, {SkinableUnit::STATUE, "STATUE"},
    };
    return names;
}

// The kind and the price must be there and readable: a skin of no kind would dress
// no one, and a price that fell back to 0 would give the skin away.
std::optional<Skin> Skin::Read(const platform::json& record, const std::string& skinName) {
    const std::string context = "skin \"" + skinName + "\"";
    if (!record.is_object()) {
        platform::Log::Error(context + " is not an object; the skin is not used");
        return std::nullopt;
    }
    // The end test must come first, since the iterator of a missing field may not be dereferenced.
    if (auto unitField = record.find("unit"); unitField == record.end() || !NamesAKind(*unitField)) {
        platform::Log::Error(context + ": \"unit\" must name a kind (one of " +
                             platform::EnumChoices(SkinableUnitNames()) + "); the skin is not used");
        return std::nullopt;
    }
    if (auto costField = record.find("cost"); costField == record.end() || !IsPrice(*costField)) {
        platform::Log::Error(context + ": \"cost\" must be a whole number of gems, 0 or more; the skin is not used");
        return std::nullopt;
    }
    Skin skin;
    skin.name = skinName;
    auto reader = platform::SettingsVisitor::Reader(record, context);
    // Kind and price have passed their checks by now, so a fallback to a default can touch only
    // the remaining fields.
    skin.VisitSettings(reader);
    return skin;
}

// The quoted names are the keys of the skin files: after a rename, files with the old key no
// longer set that field. A member without a line here keeps its default whatever the file says.
void Skin::VisitSettings(platform::SettingsVisitor& s) {
    platform::VisitEnumSetting(s, "unit", unit, SkinableUnitNames());
    s("cost", cost);
    s("title", title);
    s("description", description);
    s("weaponAttachments", weaponAttachments);
    s("bagAttachments", bagAttachments);
    s("quiverAttachments", quiverAttachments);
    s("helmetAttachments", helmetAttachments);
    s("arrowAttachments", arrowAttachments);
    s("hasLifeSteal", hasLifeSteal);
    s("hasDamageReflect", hasDamageReflect);
    s("hasStunReduction", hasStunReduction);
    s("hasSlowWhenDamageEnemy", hasSlowWhenDamageEnemy);
    s("hasBonusToZombie", hasBonusToZombie);
    s("isResistantToPoison", isResistantToPoison);
    s("hasBuildCostDecrease", hasBuildCostDecrease);
    s("hasExtraHealth", hasExtraHealth);
    s("hasSpawnDeadOnDeath", hasSpawnDeadOnDeath);
    s("hasUserControlledBurn", hasUserControlledBurn);
    s("hasUserControlledSpeedAndAttackSpeed", hasUserControlledSpeedAndAttackSpeed);
    s("hasUserControlledFreeze", hasUserControlledFreeze);
    s("hasUserControlledSplash", hasUserControlledSplash);
    s("hasUserControlledExtraSpeed", hasUserControlledExtraSpeed);
    s("hasIncreasedBuildSpeed", hasIncreasedBuildSpeed);
    s("doesUnlockExtraSpell", doesUnlockExtraSpell);
}

// Examples: "iceGiant" gives "giant", "Ice" gives "ice", and "ice" stays as it is.
std::string Skin::GetSashName() const {
    for (std::size_t i = 0; i < name.size(); ++i)
        if (std::isupper(static_cast<unsigned char>(name[i]))) {
            std::string sash = name.substr(i);
            // The cast to unsigned char matters for bytes above 127: where char is signed they are
            // negative, and passing them to tolower or isupper is undefined.
            sash[0] = static_cast<char>(std::tolower(static_cast<unsigned char>(sash[0])));
            return sash;
        }
    return name;
}

// The spans borrow this skin's own vectors and copy nothing, so they hold only while the skin
// lives and its lists are unchanged; do not keep the result of a call on a temporary skin.
std::array<Skin::SlotMapping, 5> Skin::GetAllSlotMappings() const {
    return {{{SLOT_WEAPON, weaponAttachments},
             {SLOT_BAG, bagAttachments},
             {SLOT_HELMET, helmetAttachments},
             {SLOT_QUIVER, quiverAttachments},
             {SLOT_ARROW, arrowAttachments}}};
}

std::optional<std::string> Skin::AttachmentFor(std::string_view slot, int level) const {
    for (const SlotMapping& mapping : GetAllSlotMappings()) {
        if (mapping.slotName != slot) continue;
        // A level below 0 (a bad override or record) names no entry: it is refused, not read before the list.
        if (mapping.attachments.empty() || level < 0) return std::string();
        // Relies on the empty check above: size() - 1 on an empty list would wrap to a huge index.
        const std::size_t last = mapping.attachments.size() - 1;
        // With three entries last is 2, so level 1 takes the second entry and level 7 takes the
        // third. The name is copied out, so the result does not depend on the skin's lifetime.
        return mapping.attachments[std::min(static_cast<std::size_t>(level), last)];
    }
    return std::nullopt;
}

}  // namespace quendar

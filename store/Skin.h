#pragma once
// A unit skin: the kind it is for, its price, the attachments it puts on the
// skeleton's slots at each upgrade level, and its perk flags. Skins are content,
// one file under content/Skins each (docs/content.md); the file's name is the
// skin's name.
#include <array>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/EnumSetting.h"
#include "platform/core/Settings.h"
#include "store/UnitType.h"

namespace quendar {

class Skin {
public:
    enum class SkinableUnit { MINER = 0, RIZUVUREVA = 1, ARCHER = 2, ZIVIZUVU = 3, CASTLE_ARCHER = 4, GIANT = 5,
                              DUROZOVO = 6, STATUE = 7 };

    // The skeleton slots a skin dresses; the units name their slots by these.
    static constexpr const char* SLOT_WEAPON = "weapon";
    static constexpr const char* SLOT_BAG = "bag";
    static constexpr const char* SLOT_HELMET = "helm";
    static constexpr const char* SLOT_QUIVER = "Quiver1";
    static constexpr const char* SLOT_ARROW = "Arrow1";

    // One slot and its attachment names, one per upgrade level (maybe none).
    struct SlotMapping {
        std::string_view slotName;
        std::span<const std::string> attachments;
    };

    // The unit type a skin kind is bought and worn under (castle archers and statues: the miner's).
    static UnitType GetTypeFromSkinnableUnit(SkinableUnit kind);
    // The kind whose skins a unit type wears; none for the types that wear no skins.
    static std::optional<SkinableUnit> KindWornBy(UnitType type);

    // The kinds' names as skin files write them ("RIZUVUREVA").
    static platform::EnumNames<SkinableUnit> SkinableUnitNames();
    // A skin read from its file's record; none, with one line logged, when the
    // record is not an object or its kind or price is missing or unreadable.
    static std::optional<Skin> Read(const platform::json& record, const std::string& skinName);
    // Reads and writes the record's fields (all but the name, which is the file's).
    void VisitSettings(platform::SettingsVisitor& settings);

    // The name from its first capital letter on, that letter lowered (the whole name without one).
    std::string GetSashName() const;
    // Weapon, bag, helmet, quiver and arrow, in that order, each with its list.
    std::array<SlotMapping, 5> GetAllSlotMappings() const;
    // The attachment for the slot at the upgrade level (a level past the list takes
    // its last entry); "" when the slot's list is empty or the level is below 0
    // (the slot stays as it is); none for a slot the skin does not dress.
    std::optional<std::string> AttachmentFor(std::string_view slot, int level) const;

    // Two skins are the same skin when they are for the same kind and have the same name.
    bool operator==(const Skin& other) const { return unit == other.unit && name == other.name; }

    std::string name;
    SkinableUnit unit = SkinableUnit::MINER;
    int cost = 0;
    std::string title{};
    std::string description{};
    std::vector<std::string> weaponAttachments{};
    std::vector<std::string> bagAttachments{};
    std::vector<std::string> quiverAttachments{};
    std::vector<std::string> helmetAttachments{};
    std::vector<std::string> arrowAttachments{};
    bool hasLifeSteal = false;
    bool hasDamageReflect = false;
    bool hasStunReduction = false;
    bool hasSlowWhenDamageEnemy = false;
    bool hasBonusToZombie = false;
    bool isResistantToPoison = false;
    bool hasBuildCostDecrease = false;
    bool hasExtraHealth = false;
    bool hasSpawnDeadOnDeath = false;
    bool hasUserControlledBurn = false;
    bool hasUserControlledSpeedAndAttackSpeed = false;
    bool hasUserControlledFreeze = false;
    bool hasUserControlledSplash = false;
    bool hasUserControlledExtraSpeed = false;
    bool hasIncreasedBuildSpeed = false;
    bool doesUnlockExtraSpell = false;
};

}  // namespace quendar

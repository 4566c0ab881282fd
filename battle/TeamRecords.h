#pragma once
// A side's level records: how the level changes the units it builds, what the
// computer side aims to build, the groups it releases, and the side's
// settings. The team reads them; the level, the rivals and the spells read
// and write them.
#include <string>
#include <vector>

#include "platform/core/Settings.h"
#include "store/UnitType.h"

namespace quendar {

// One kind of a template, by value name; a value that names none is rejected and the kind stays.
void VisitKind(platform::SettingsVisitor& s, const char* name, UnitType& kind);
// A list of kinds; an entry that names no kind is logged and left out.
void VisitKinds(platform::SettingsVisitor& s, const char* name, std::vector<UnitType>& kinds);

// Per-kind changes to a built unit. Which fields apply depends on where the
// entry comes from (a spawn group, the enemy's or the friendly side's customUnits).
struct UnitOverrides {
    UnitType unit = UnitType::MINION;
    std::string slot_helm, slot_weapon, slot_quiver, slot_bag, slot_arrow;
    float damageMultiplier = 1;
    float healthMultiplier = 1;
    float minerBagSizeMultiplier = 1;
    float minerMiningRateMultiplier = 1;
    std::string skin;  // skin name; empty for none
    int skinUpgradeLevel = -1;
    bool isBoss = false;
    bool teamLosesIfThisOverrideTypeDies = false;
    float scaleModifier = 0;
    float runOverrideModifier = 1;
    bool isAbleToUseAbilities = true;
    float attackSpeedModifier = 1;
    bool shouldRise = false;

    // Lists the record's fields, by their template names, to read or write them.
    void VisitSettings(platform::SettingsVisitor& s);
};

// A kind and how many of it the computer team aims for.
struct AiBuildTarget {
    UnitType unitType = UnitType::MINION;
    int numberOfUnit = 0;

    // Lists the record's fields, by their template names, to read or write them.
    void VisitSettings(platform::SettingsVisitor& s);
};

// A group of units released once the spawn-group clock passes its time.
// A default group is also the "no group" passed to Team::BuildUnit.
struct SpawnGroup {
    bool hasSpawned = false;
    float time = 0;
    bool doesAlwaysAttack = false;
    bool doesAlwaysAttackStatue = false;
    std::vector<UnitType> units;
    std::vector<UnitOverrides> spawnGroupOverrides;
    std::string message;
    std::string spawnSound;  // clip name; empty for none
    bool hasWarning = false;
    float warningSeconds = 15;
    std::string warningMessage = "Enemy reinforcements are about to arrive!";
    bool hasGivenWarning = false;

    // Lists the record's fields, by their template names, to read or write them.
    void VisitSettings(platform::SettingsVisitor& s);
};

// One side's level settings.
struct TeamVariables {
    std::string statue;  // template path of the side's statue
    int statueHealth = 0;
    int startingGold = 0;
    int aiAttackMilitaryPopulationTarget = 0;
    std::vector<UnitType> unitTypes;
    std::vector<UnitType> startingUnits;
    std::vector<UnitOverrides> customUnits;
    std::vector<AiBuildTarget> buildTargets;
    std::vector<SpawnGroup> spawnGroups;
    std::string sash;
    bool hasCastleArchers = true;

    // Lists the record's fields, by their template names, to read or write them.
    void VisitSettings(platform::SettingsVisitor& s);
};

}  // namespace quendar

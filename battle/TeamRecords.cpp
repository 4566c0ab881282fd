// A side's level records, read from and written to level, rival and spell
// templates. Kinds are stored by value name ("MINER"); a number is accepted
// too, as older templates have it.
#include "battle/TeamRecords.h"

#include "battle/Combatant.h"

namespace quendar {

using platform::json;
using platform::SettingsVisitor;

namespace {

// Writes out only on success, so a caller's default or previous kind survives a failure. It fails
// for an unknown name, for a number outside 0 to kTypeCount - 1, and for any other JSON type,
// including a fraction or null.
bool KindFrom(const json& value, UnitType& out) {
    if (value.is_string()) {
        const auto type = Combatant::TypeFromName(value.get<std::string>());
        if (type) out = *type;
        return type.has_value();
    }
    if (value.is_number_integer()) {
        const int n = value.get<int>();
        if (n < 0 || n >= Combatant::kTypeCount) return false;
        out = static_cast<UnitType>(n);
        return true;
    }
    return false;
}

}  // namespace

// One call serves both directions. value starts as the current kind's name, which is what gets
// written. On a read, if the visitor leaves value as it was, the same name is parsed back and the
// kind does not change.
void VisitKind(SettingsVisitor& s, const char* name, UnitType& kind) {
    json value = Combatant::TypeName(kind);
    s(name, value);
    if (s.mode() == SettingsVisitor::Mode::Read && !KindFrom(value, kind))
        s.Reject(name, "is not a unit kind: " + value.dump());
}

// The current kinds are turned into names first, so a write has its data and a read has a fallback
// when the visitor changes nothing.
void VisitKinds(SettingsVisitor& s, const char* name, std::vector<UnitType>& kinds) {
    json values = json::array();
    for (UnitType kind : kinds) values.push_back(Combatant::TypeName(kind));
    s(name, values);
    if (s.mode() == SettingsVisitor::Mode::Write) return;
    // This test stands before the clear, so a value of the wrong shape leaves the previous list
    // whole.
    if (!values.is_array()) return s.Reject(name, "is not a list of unit kinds");
    kinds.clear();
    for (const json& value : values) {
        UnitType kind = UnitType::MINION;
        // Order and duplicates are kept, since a list may ask for the same kind twice: "MINER",
        // "MINER" and an unknown name give two miners and one rejection.
        if (KindFrom(value, kind))
            kinds.push_back(kind);
        else
            s.Reject(name, "names no unit kind: " + value.dump() + "; left out");
    }
}

// The quoted names are the keys in the templates, for reading and writing alike. Changing one cuts
// the field off from the templates that already use it.
void UnitOverrides::VisitSettings(SettingsVisitor& s) {
    VisitKind(s, "unit", unit);
    s("slot_helm", slot_helm);
    s("slot_weapon", slot_weapon);
    s("slot_quiver", slot_quiver);
    s("slot_bag", slot_bag);
    s("slot_arrow", slot_arrow);
    s("damageMultiplier", damageMultiplier);
    s("healthMultiplier", healthMultiplier);
    s("minerBagSizeMultiplier", minerBagSizeMultiplier);
    s("minerMiningRateMultiplier", minerMiningRateMultiplier);
    s("skin", skin);
    s("skinUpgradeLevel", skinUpgradeLevel);
    s("isBoss", isBoss);
    s("teamLosesIfThisOverrideTypeDies", teamLosesIfThisOverrideTypeDies);
    s("scaleModifier", scaleModifier);
    s("runOverrideModifier", runOverrideModifier);
    s("isAbleToUseAbilities", isAbleToUseAbilities);
    s("attackSpeedModifier", attackSpeedModifier);
    s("shouldRise", shouldRise);
}

void AiBuildTarget::VisitSettings(SettingsVisitor& s) {
    VisitKind(s, "unitType", unitType);
    s("numberOfUnit", numberOfUnit);
}

// hasSpawned and hasGivenWarning are progress, not settings, yet they are listed too: a group
// written after its release carries hasSpawned as true.
void SpawnGroup::VisitSettings(SettingsVisitor& s) {
    s("hasSpawned", hasSpawned);
    s("time", time);
    s("doesAlwaysAttack", doesAlwaysAttack);
    s("doesAlwaysAttackStatue", doesAlwaysAttackStatue);
    VisitKinds(s, "units", units);
    s.Records("spawnGroupOverrides", spawnGroupOverrides);
    s("message", message);
    s("spawnSound", spawnSound);
    s("hasWarning", hasWarning);
    s("warningSeconds", warningSeconds);
    s("warningMessage", warningMessage);
    s("hasGivenWarning", hasGivenWarning);
}

// Kind lists go through VisitKinds, which writes names rather than enum numbers, while lists of
// records go through Records.
void TeamVariables::VisitSettings(SettingsVisitor& s) {
    s("statue", statue);
    s("statueHealth", statueHealth);
    s("startingGold", startingGold);
    s("aiAttackMilitaryPopulationTarget", aiAttackMilitaryPopulationTarget);
    VisitKinds(s, "unitTypes", unitTypes);
    VisitKinds(s, "startingUnits", startingUnits);
    s.Records("customUnits", customUnits);
    s.Records("buildTargets", buildTargets);
    s.Records("spawnGroups", spawnGroups);
    s("sash", sash);
    s("hasCastleArchers", hasCastleArchers);
}

}  // namespace quendar

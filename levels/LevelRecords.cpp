// Level's configuration records, read from and written to level templates.
// Kinds are stored by value name ("MINER"); a number is accepted too.
#include "levels/Level.h"

#include "platform/core/Log.h"

namespace quendar {

using platform::json;
using platform::Log;

namespace {

// Copies the value under key into out when it is present and converts. A missing key is passed
// over silently, so the default is whatever the caller's record was constructed with.
template <class T>
void Read(const json& j, const char* key, T& out, const std::string& context) {
    auto it = j.find(key);
    if (it == j.end()) return;
    // A failed conversion throws before the assignment happens, so out keeps its value and the
    // caller goes on to the record's next key.
    try {
        out = it->template get<T>();
    } catch (const std::exception& e) {
        Log::Error(context + ": \"" + key + "\" has the wrong type (" + e.what() + "); kept its default");
    }
}

// Accepts a kind's name or an integer from 0 to Unit::kTypeCount - 1; a fraction, a boolean or
// null is refused. When it returns false, out is unchanged, and ReadType depends on that to keep
// the default.
bool TypeFrom(const json& value, Unit::Type& out) {
    if (value.is_string()) {
        const auto type = Unit::TypeFromName(value.get<std::string>());
        if (type) out = *type;
        return type.has_value();
    }
    if (value.is_number_integer()) {
        const int n = value.get<int>();
        if (n < 0 || n >= Unit::kTypeCount) return false;
        out = static_cast<Unit::Type>(n);
        return true;
    }
    return false;
}

// An absent key keeps the default silently; an unknown kind keeps it too, but logs the value
// found.
void ReadType(const json& j, const char* key, Unit::Type& out, const std::string& context) {
    auto it = j.find(key);
    if (it != j.end() && !TypeFrom(*it, out))
        Log::Error(context + ": \"" + key + "\" is not a unit kind: " + it->dump());
}

// Replaces the list and does not add to it. An absent key or a value that is no array leaves the
// list as it was, while an empty array empties it.
void ReadTypes(const json& j, const char* key, std::vector<Unit::Type>& out, const std::string& context) {
    auto it = j.find(key);
    if (it == j.end()) return;
    if (!it->is_array()) {
        Log::Error(context + ": \"" + key + "\" is not a list of unit kinds");
        return;
    }
    out.clear();
    for (const auto& value : *it) {
        // MINION only initialises the variable. It is pushed only after TypeFrom has overwritten
        // it, so an unknown name never turns into a MINION; two good names around a bad one give a
        // list of two.
        Unit::Type type = Unit::Type::MINION;
        if (TypeFrom(value, type))
            out.push_back(type);
        else
            Log::Error(context + ": \"" + key + "\" names no unit kind: " + value.dump() + "; left out");
    }
}

// R must offer a static FromJson(json, context). The key is added to the context, so an error
// inside nested lists is logged with its path, such as ".spawnGroups.spawnGroupOverrides" after
// the outer context. Unlike ReadTypes, it drops no bad entry: FromJson turns a non-object into a
// record of defaults, and the list keeps its length.
template <class R>
void ReadRecords(const json& j, const char* key, std::vector<R>& out, const std::string& context) {
    auto it = j.find(key);
    if (it == j.end()) return;
    if (!it->is_array()) {
        Log::Error(context + ": \"" + key + "\" is not a list");
        return;
    }
    out.clear();
    for (const auto& value : *it) out.push_back(R::FromJson(value, context + "." + key));
}

// Names do not depend on the enum's numbering, so stored lists still read back correctly if the
// kinds are reordered.
json TypeNames(const std::vector<Unit::Type>& types) {
    // An empty list has to come out as [] and not null, because ReadTypes reports anything but an
    // array. Records starts from json::array() for the same reason.
    json names = json::array();
    for (Unit::Type type : types) names.push_back(Unit::TypeName(type));
    return names;
}

template <class R>
json Records(const std::vector<R>& records) {
    json list = json::array();
    for (const R& r : records) list.push_back(r.ToJson());
    return list;
}

// Each FromJson calls this first. Without it, find on a non-object would simply miss every key,
// and the record would come out as defaults with nothing logged.
bool IsObject(const json& j, const std::string& context) {
    if (j.is_object()) return true;
    Log::Error(context + ": expected an object, found " + j.dump() + "; defaults used");
    return false;
}

}  // namespace

// Starts from a default record and lays the present keys over it, so a template needs to list only
// what differs. Unknown keys are ignored without a message, which means a misspelt key shows up
// only as a default value.
Level::UnitOverrides Level::UnitOverrides::FromJson(const json& j, const std::string& context) {
    UnitOverrides r;
    if (!IsObject(j, context)) return r;
    ReadType(j, "unit", r.unit, context);
    Read(j, "slot_helm", r.slot_helm, context);
    Read(j, "slot_weapon", r.slot_weapon, context);
    Read(j, "slot_quiver", r.slot_quiver, context);
    Read(j, "slot_bag", r.slot_bag, context);
    Read(j, "slot_arrow", r.slot_arrow, context);
    Read(j, "damageMultiplier", r.damageMultiplier, context);
    Read(j, "healthMultiplier", r.healthMultiplier, context);
    Read(j, "minerBagSizeMultiplier", r.minerBagSizeMultiplier, context);
    Read(j, "minerMiningRateMultiplier", r.minerMiningRateMultiplier, context);
    Read(j, "skin", r.skin, context);
    Read(j, "skinUpgradeLevel", r.skinUpgradeLevel, context);
    Read(j, "isBoss", r.isBoss, context);
    Read(j, "teamLosesIfThisOverrideTypeDies", r.teamLosesIfThisOverrideTypeDies, context);
    Read(j, "scaleModifier", r.scaleModifier, context);
    Read(j, "runOverrideModifier", r.runOverrideModifier, context);
    Read(j, "isAbleToUseAbilities", r.isAbleToUseAbilities, context);
    Read(j, "attackSpeedModifier", r.attackSpeedModifier, context);
    Read(j, "shouldRise", r.shouldRise, context);
    return r;
}

// Writes every key that FromJson reads, defaults included. The key strings must match on both
// sides: a field renamed or added in just one of them would be lost when a record is written and
// read back.
json Level::UnitOverrides::ToJson() const {
    return {{"unit", Unit::TypeName(unit)},
            {"slot_helm", slot_helm},
            {"slot_weapon", slot_weapon},
            {"slot_quiver", slot_quiver},
            {"slot_bag", slot_bag},
            {"slot_arrow", slot_arrow},
            {"damageMultiplier", damageMultiplier},
            {"healthMultiplier", healthMultiplier},
            {"minerBagSizeMultiplier", minerBagSizeMultiplier},
            {"minerMiningRateMultiplier", minerMiningRateMultiplier},
            {"skin", skin},
            {"skinUpgradeLevel", skinUpgradeLevel},
            {"isBoss", isBoss},
            {"teamLosesIfThisOverrideTypeDies", teamLosesIfThisOverrideTypeDies},
            {"scaleModifier", scaleModifier},
            {"runOverrideModifier", runOverrideModifier},
            {"isAbleToUseAbilities", isAbleToUseAbilities},
            {"attackSpeedModifier", attackSpeedModifier},
            {"shouldRise", shouldRise}};
}

// An unknown unitType is logged but does not void the entry: it stays in the list with the default
// kind and its own numberOfUnit.
Level::AiBuildTarget Level::AiBuildTarget::FromJson(const json& j, const std::string& context) {
    AiBuildTarget r;
    if (!IsObject(j, context)) return r;
    ReadType(j, "unitType", r.unitType, context);
    Read(j, "numberOfUnit", r.numberOfUnit, context);
    return r;
}

json Level::AiBuildTarget::ToJson() const {
    return {{"unitType", Unit::TypeName(unitType)}, {"numberOfUnit", numberOfUnit}};
}

// hasSpawned and hasGivenWarning are read like the other settings, so a template that stores true
// yields a group with that flag already set.
Level::SpawnGroup Level::SpawnGroup::FromJson(const json& j, const std::string& context) {
    SpawnGroup r;
    if (!IsObject(j, context)) return r;
    Read(j, "hasSpawned", r.hasSpawned, context);
    Read(j, "time", r.time, context);
    Read(j, "doesAlwaysAttack", r.doesAlwaysAttack, context);
    Read(j, "doesAlwaysAttackStatue", r.doesAlwaysAttackStatue, context);
    ReadTypes(j, "units", r.units, context);
    ReadRecords(j, "spawnGroupOverrides", r.spawnGroupOverrides, context);
    Read(j, "message", r.message, context);
    Read(j, "spawnSound", r.spawnSound, context);
    Read(j, "hasWarning", r.hasWarning, context);
    Read(j, "warningSeconds", r.warningSeconds, context);
    Read(j, "warningMessage", r.warningMessage, context);
    Read(j, "hasGivenWarning", r.hasGivenWarning, context);
    return r;
}

// The two progress flags are written as they stand at the call, so a group written after
// hasSpawned was set reads back as spawned.
json Level::SpawnGroup::ToJson() const {
    return {{"hasSpawned", hasSpawned},
            {"time", time},
            {"doesAlwaysAttack", doesAlwaysAttack},
            {"doesAlwaysAttackStatue", doesAlwaysAttackStatue},
            {"units", TypeNames(units)},
            {"spawnGroupOverrides", Records(spawnGroupOverrides)},
            {"message", message},
            {"spawnSound", spawnSound},
            {"hasWarning", hasWarning},
            {"warningSeconds", warningSeconds},
            {"warningMessage", warningMessage},
            {"hasGivenWarning", hasGivenWarning}};
}

// The widest of these records: its spawnGroups lead to SpawnGroup::FromJson and from there to
// UnitOverrides::FromJson. A bad value costs only its own field or entry; its neighbours are still
// read.
Level::TeamVariables Level::TeamVariables::FromJson(const json& j, const std::string& context) {
    TeamVariables r;
    if (!IsObject(j, context)) return r;
    Read(j, "statue", r.statue, context);
    Read(j, "statueHealth", r.statueHealth, context);
    Read(j, "startingGold", r.startingGold, context);
    Read(j, "aiAttackMilitaryPopulationTarget", r.aiAttackMilitaryPopulationTarget, context);
    ReadTypes(j, "unitTypes", r.unitTypes, context);
    ReadTypes(j, "startingUnits", r.startingUnits, context);
    ReadRecords(j, "customUnits", r.customUnits, context);
    ReadRecords(j, "buildTargets", r.buildTargets, context);
    ReadRecords(j, "spawnGroups", r.spawnGroups, context);
    Read(j, "sash", r.sash, context);
    Read(j, "hasCastleArchers", r.hasCastleArchers, context);
    return r;
}

// Kind lists go through TypeNames and record lists through Records, the counterparts of ReadTypes
// and ReadRecords, so FromJson accepts the result.
json Level::TeamVariables::ToJson() const {
    return {{"statue", statue},
            {"statueHealth", statueHealth},
            {"startingGold", startingGold},
            {"aiAttackMilitaryPopulationTarget", aiAttackMilitaryPopulationTarget},
            {"unitTypes", TypeNames(unitTypes)},
            {"startingUnits", TypeNames(startingUnits)},
            {"customUnits", Records(customUnits)},
            {"buildTargets", Records(buildTargets)},
            {"spawnGroups", Records(spawnGroups)},
            {"sash", sash},
            {"hasCastleArchers", hasCastleArchers}};
}

}  // namespace quendar

/*
 * Keeps the equipped and the bought skins in two maps and moves them to and from one JSON text in
 * the preference store. Load hands the text to Read, which fills each map through its own reader,
 * and Save writes what ToJson builds from both. Reading goes on past bad values: each reader takes
 * what it can, and one false result makes Load keep the whole text aside.
 */
#include "store/SkinSaveData.h"

#include <optional>

#include "platform/core/Log.h"
#include "platform/store/PreferenceStore.h"
#include "store/CorruptRecords.h"

namespace quendar {

using platform::json;
using platform::Log;

namespace {

// Read and ToJson share these two names, so the keys written are the ones looked for.
constexpr const char* kCurrentSkins = "currentSkins";
constexpr const char* kPurchasedSkins = "purchasedSkins";

// The kind a record key names; none for a key that names no kind (skipped, and gone at the next save).
std::optional<UnitType> KindOfKey(const std::string& key) { return platform::EnumFromName(key, UnitTypeNames()); }

// Notes the first thing of the record that could not be read; false.
bool Unreadable(std::string& problem, const std::string& what) {
    // Later problems leave the first one standing. The fixed false lets a caller fail and note the
    // reason in one statement.
    if (problem.empty()) problem = what;
    return false;
}

}  // namespace

void SkinSaveData::Load() {
    Log::Info("Load skin save data");
    // A first run writes the maps as they are, so the record exists from then on.
    if (!store_.HasKey(kKey)) {
        Save();
        return;
    }
    const std::string text = store_.GetString(kKey);
    std::string problem;
    if (!Read(text, problem)) {
        const std::string aside = CorruptRecords::KeepAside(store_, kKey, text);
        Log::Error("Skin save data \"skinData\" could not be read whole (" + problem + "); kept as \"" + aside +
                   "\", and what was readable carries on");
    }
    Log::Info("Finished loading skin save data");
}

bool SkinSaveData::Read(const std::string& text, std::string& problem) {
    // With the last argument false the parser throws nothing; bad text comes back as a discarded
    // value, tested next.
    const json record = json::parse(text, nullptr, false);
    if (record.is_discarded()) return Unreadable(problem, "not valid JSON");
    if (!record.is_object()) return Unreadable(problem, "not an object");
    bool whole = true;
    // A missing field is no failure: its map is left untouched and whole stays true.
    if (auto field = record.find(kCurrentSkins); field != record.end())
        whole = ReadCurrentSkins(*field, problem) && whole;
    Log::Info("Load purchase data");
    // The reader is called before whole is looked at, so trouble in the equipped skins does not
    // stop the bought ones from being read.
    if (auto field = record.find(kPurchasedSkins); field != record.end())
        whole = ReadPurchasedSkins(*field, problem) && whole;
    return whole;
}

bool SkinSaveData::ReadCurrentSkins(const json& field, std::string& problem) {
    if (!field.is_object()) return Unreadable(problem, "\"currentSkins\" is not an object");
    // Cleared only once the field is known to be an object, so a field of the wrong kind leaves
    // the entries in place.
    currentSkins_.Clear();
    bool whole = true;
    for (const auto& [key, value] : field.items()) {
        const std::optional<UnitType> kind = KindOfKey(key);
        // An unknown key does not turn whole false, so on its own it does not cause the record to
        // be kept aside.
        if (!kind) continue;
        if (value.is_string()) currentSkins_[*kind] = value.get<std::string>();
        else whole = Unreadable(problem, "\"currentSkins\" of " + key + " is not a skin name");
    }
    return whole;
}

bool SkinSaveData::ReadPurchasedSkins(const json& field, std::string& problem) {
    if (!field.is_object()) return Unreadable(problem, "\"purchasedSkins\" is not an object");
    purchasedSkins_.Clear();
    bool whole = true;
    for (const auto& [key, names] : field.items()) {
        const std::optional<UnitType> kind = KindOfKey(key);
        if (!kind) continue;
        if (!names.is_array()) {
            whole = Unreadable(problem, "\"purchasedSkins\" of " + key + " is not a list");
            continue;
        }
        std::vector<std::string>& bought = purchasedSkins_[*kind];
        // Each name is judged by itself: ["a", 5, "b"] yields "a" and "b", and the 5 makes the
        // result false.
        for (const json& name : names)
            if (name.is_string()) bought.push_back(name.get<std::string>());
            else whole = Unreadable(problem, "\"purchasedSkins\" of " + key + " holds something not a skin name");
    }
    return whole;
}

json SkinSaveData::ToJson() const {
    json current = json::object();
    for (const auto& [kind, name] : currentSkins_) current[platform::EnumName(kind, UnitTypeNames())] = name;
    json purchased = json::object();
    for (const auto& [kind, names] : purchasedSkins_) purchased[platform::EnumName(kind, UnitTypeNames())] = names;
    // Each inner pair starts with a string, so the JSON library builds an object from this list
    // and not an array.
    return {{kCurrentSkins, current}, {kPurchasedSkins, purchased}};
}

bool SkinSaveData::Save() {
    const std::string text = platform::Json::Dump(ToJson());
    Log::Info("Save skin save data: " + text);
    // The text is set in the store before the store is saved. After a false result the new text is
    // therefore still there, and a caller that takes its change back has to call Save again, as
    // RecordOwned does.
    store_.SetString(kKey, text);
    if (!store_.Save()) return false;  // the store has logged why; the change stays pending
    Log::Info("Saved skin save data");
    return true;
}

}  // namespace quendar

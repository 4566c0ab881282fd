/*
 * Builds the cloud copy of the player's records from the local stores, turns it into JSON and
 * back, and merges a copy that came from the cloud into the local stores. Tables of member
 * pointers drive reading, writing and checking, so these agree on the names of the fields.
 * FromLocal and ToJson make the outgoing text; Read and then Sync handle the incoming one. Sync
 * first checks that the texts it merges are JSON objects and only then calls the private merge
 * methods, some of which parse their text again and rely on that check.
 */
#include "progress/CloudSyncData.h"

#include <limits>
#include <nlohmann/json.hpp>
#include <utility>

#include "platform/core/Log.h"
#include "platform/store/PreferenceStore.h"
#include "platform/store/Preferences.h"
#include "progress/CampaignData.h"
#include "progress/EndlessUndeadData.h"
#include "progress/MissionsController.h"
#include "progress/SagaSaveData.h"
#include "progress/TournamentData.h"
#include "progress/TournamentRecord.h"
#include "store/LootBoxSaveData.h"
#include "store/ProtectedPlayerPrefs.h"
#include "store/ShopSaveData.h"
#include "store/SkinSaveData.h"
#include "store/SkinShopController.h"
#include "store/UnitType.h"

namespace quendar {

using json = nlohmann::ordered_json;
using platform::Log;

namespace {

// The record's fields in their written order.
using TextField = std::pair<const char*, std::string CloudSyncData::*>;
using NumberField = std::pair<const char*, int CloudSyncData::*>;
// Read, ToJson and TextsAreRecords walk this table, so a new text needs a row here, and FromLocal
// must fill it. The row order is the order in the JSON, which Equals compares as text.
const TextField kTexts[] = {{"items", &CloudSyncData::items},
                            {"skinData", &CloudSyncData::skinData},
                            {"lootBoxSaveData", &CloudSyncData::lootBoxSaveData},
                            {"campaign0", &CloudSyncData::campaign0},
                            {"campaign1", &CloudSyncData::campaign1},
                            {"campaign2", &CloudSyncData::campaign2},
                            {"sagaSaveData", &CloudSyncData::sagaSaveData},
                            {"tournament", &CloudSyncData::tournament}};
// Indexed by slot, 0 to 2, so FromLocal and SyncCampaignSlots can loop over the slots.
std::string CloudSyncData::* const kCampaignSlots[] = {&CloudSyncData::campaign0, &CloudSyncData::campaign1,
                                                       &CloudSyncData::campaign2};
const std::pair<NumberField, int> kNumbers[] = {
    {{"endlessUndead_bestDaysSurvived", &CloudSyncData::endlessUndead_bestDaysSurvived}, CloudSyncData::kMostNights},
    {{"endlessUndead_zombiesKilled", &CloudSyncData::endlessUndead_zombiesKilled}, CloudSyncData::kMostKills},
    {{"endlessUndead_totalZombiesKilled", &CloudSyncData::endlessUndead_totalZombiesKilled},
     CloudSyncData::kMostKills}};
// In the same order as the counter pointers in SyncTournament, which pairs them by index.
constexpr const char* kCrownFields[] = {"crownsNormal", "crownsHard", "crownsInsane"};

// A whole number of the cloud within [0, most]; none, logged, for any other value.
std::optional<int> CheckedNumber(const json& value, const char* name, int most) {
    bool inRange = false;
    // Compared in 64 bits before narrowing: 4294967301 cut to 32 bits would be 5 and pass. The
    // parser stores whole numbers without a minus as unsigned and negative ones as signed; 5.0 is
    // a floating-point number and is refused.
    if (value.is_number_unsigned()) inRange = value.get<std::uint64_t>() <= static_cast<std::uint64_t>(most);
    else if (value.is_number_integer()) inRange = value.get<std::int64_t>() >= 0 && value.get<std::int64_t>() <= most;
    if (inRange) return value.get<int>();
    Log::Warning("Cloud record: " + std::string(name) + " is " + value.dump() + ", not a count from 0 to " +
                 std::to_string(most) + "; not used");
    return std::nullopt;
}

// Reads the text field when present; false when it is not a text.
bool ReadText(const json& record, const char* name, std::string& field) {
    const auto found = record.find(name);
    // A null counts as missing, so the field keeps its value.
    if (found == record.end() || found->is_null()) return true;
    if (!found->is_string()) return false;
    field = found->get<std::string>();
    return true;
}

// The text as a JSON object; none when it is not one.
std::optional<json> ObjectOf(const std::string& text) {
    json value = json::parse(text, nullptr, false);
    if (value.is_discarded() || !value.is_object()) return std::nullopt;
    return value;
}

// A key without a value gives empty text, which Sync takes as no record.
std::string StoredText(platform::Engine& engine, const char* key) {
    return ProtectedPlayerPrefs::Of(engine).GetString(key).value_or("");
}

}  // namespace

CloudSyncData CloudSyncData::FromLocal(platform::Engine& engine) {
    platform::PreferenceStore& prefs = platform::Preferences(engine);
    CloudSyncData data;
    // Items, skins and chests come from the protected store, the other records from the plain
    // preferences.
    data.items = StoredText(engine, ShopSaveData::kKey);
    data.skinData = StoredText(engine, SkinSaveData::kKey);
    data.lootBoxSaveData = StoredText(engine, LootBoxSaveData::kKey);
    for (int slot = 0; slot < 3; ++slot) data.*kCampaignSlots[slot] = prefs.GetString(CampaignData::SlotKey(slot));
    data.sagaSaveData = prefs.GetString(SagaSaveData::kKey);
    data.tournament = prefs.GetString(TournamentRecord::kKey);
    data.endlessUndead_bestDaysSurvived = EndlessUndeadData::BestDaysSurvived(prefs);
    data.endlessUndead_totalZombiesKilled = EndlessUndeadData::TotalZombiesKilled(prefs);
    return data;
}

std::optional<CloudSyncData> CloudSyncData::Read(std::string_view text, std::string& problem) {
    const json record = json::parse(text, nullptr, false);
    if (record.is_discarded() || !record.is_object()) {
        problem = "not a JSON object";
        return std::nullopt;
    }
    CloudSyncData data;
    // The first text of the wrong kind rejects the whole record; data is local, so no half-read
    // record gets out.
    for (const auto& [name, member] : kTexts)
        if (!ReadText(record, name, data.*member)) {
            problem = std::string(name) + " is not a text";
            return std::nullopt;
        }
    for (const auto& [field, most] : kNumbers) {
        const auto found = record.find(field.first);
        if (found == record.end()) continue;
        if (!found->is_number()) {
            problem = std::string(field.first) + " is not a number";
            return std::nullopt;
        }
        // A number out of range is treated more mildly than a value of the wrong kind: -4 gives 0
        // and a log line, while the text "12" has rejected the record above.
        data.*field.second = CheckedNumber(*found, field.first, most).value_or(0);
    }
    return data;
}

std::string CloudSyncData::ToJson() const {
    json record = json::object();
    for (const auto& [name, member] : kTexts) record[name] = this->*member;
    for (const auto& [field, most] : kNumbers) record[field.first] = this->*field.second;
    // A stored text that is not UTF-8 must not stop the upload: its bad bytes become U+FFFD (then "?").
    return record.dump(-1, ' ', false, json::error_handler_t::replace);
}

std::string CloudSyncData::ToAscii(std::string_view text) {
    std::string ascii;
    ascii.reserve(text.size());
    for (const char c : text) {
        // char may be signed, and then 0xC3 would be negative, so below 0x80, and copied as if it
        // were ASCII.
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x80) ascii += c;
        else if (byte >= 0xC0 || ascii.empty() || ascii.back() != '?') ascii += '?';
        // a continuation byte (0x80 to 0xBF) belongs to the character just replaced
    }
    return ascii;
}

bool CloudSyncData::TextsAreRecords(std::string& problem) const {
    for (const auto& [name, member] : kTexts) {
        const std::string& text = this->*member;
        // Empty text means there is no record, and passes.
        if (member == &CloudSyncData::lootBoxSaveData || text.empty() || ObjectOf(text)) continue;  // the chest record is only carried
        problem = name;
        return false;
    }
    return true;
}

bool CloudSyncData::Sync(platform::Engine& engine) const {
    Log::Info("Attempt to sync in this save data");
    Log::Info(ToJson());
    std::string problem;
    // Checked before the first merge, so a text that is not a record cannot leave some stores
    // merged and others not. SyncSkins and SyncTournament dereference ObjectOf without a test
    // because of it.
    if (!TextsAreRecords(problem)) {
        Log::Error("Cloud record: its " + problem + " is not a record; nothing merged");
        return false;
    }
    if (!items.empty()) ShopSaveData::Of(engine).MergeInCloudSaveData(items);
    SyncSkins(engine);
    SyncCampaignSlots(engine);
    SyncEndlessUndead(engine);
    SyncTournament(engine);
    bool missionsMerged = true;
    if (!sagaSaveData.empty()) {
        Log::Info("Attempt to merge in: " + sagaSaveData);
        missionsMerged = MissionsController::Of(engine).MergeInFromCloud(sagaSaveData);
    }
    // Runs even when the missions were refused, so what the other merges changed is saved; the
    // false result then keeps CloudSyncManager from uploading.
    platform::Preferences(engine).Save();
    return missionsMerged;
}

void CloudSyncData::SyncSkins(platform::Engine& engine) const {
    Log::Info("Sync skins: " + skinData);
    if (skinData.empty()) return;
    const json record = *ObjectOf(skinData);
    const auto purchased = record.find("purchasedSkins");
    if (purchased == record.end() || !purchased->is_object()) return;
    SkinShopController& skins = SkinShopController::Of(engine);
    for (const auto& [kindName, names] : purchased->items()) {
        const std::optional<UnitType> kind = UnitTypeFromName(kindName);
        // An unknown kind or a value that is not an array is passed over, and the remaining kinds
        // still merge.
        if (!kind || !names.is_array()) continue;
        for (const json& name : names)
            if (name.is_string() && skins.AddBoughtElsewhere(*kind, name.get<std::string>()))
                Log::Info("Sync skin: " + name.get<std::string>());
    }
}

// A slot this installation has is never touched; an empty cloud text is no slot.
void CloudSyncData::SyncCampaignSlots(platform::Engine& engine) const {
    platform::PreferenceStore& prefs = platform::Preferences(engine);
    for (int slot = 0; slot < 3; ++slot) {
        const std::string key = CampaignData::SlotKey(slot);
        const std::string& text = this->*kCampaignSlots[slot];
        if (!text.empty() && !prefs.HasKey(key)) prefs.SetString(key, text);
    }
}

void CloudSyncData::SyncEndlessUndead(platform::Engine& engine) const {
    // For a cloud record, Read has already held both numbers to their ranges;
    // endlessUndead_zombiesKilled takes no part in the merge.
    EndlessUndeadData::RaiseToCloudValues(engine, endlessUndead_bestDaysSurvived, endlessUndead_totalZombiesKilled);
}

// Raised counts are saved at once, so a later read of the record cannot lose them.
void CloudSyncData::SyncTournament(platform::Engine& engine) const {
    if (tournament.empty()) return;
    TournamentData& store = TournamentData::Of(engine);
    // Loaded first, so the cloud counts are compared with the stored ones.
    store.Load();
    Log::Info("Sync tournament data");
    const json record = *ObjectOf(tournament);
    int* const local[] = {&store.crownsNormal, &store.crownsHard, &store.crownsInsane};
    bool raised = false;
    for (int i = 0; i < 3; ++i) {
        const auto found = record.find(kCrownFields[i]);
        if (found == record.end()) continue;
        const std::optional<int> cloud = CheckedNumber(*found, kCrownFields[i], kMostCrowns);
        // Each count merges on its own by the higher value: 4 here and 7 in the cloud gives 7,
        // while 4 and 2 stays 4. A count that CheckedNumber refuses changes nothing.
        if (!cloud || *cloud <= *local[i]) continue;
        *local[i] = *cloud;
        raised = true;
    }
    if (raised) store.Save();
}

}  // namespace quendar

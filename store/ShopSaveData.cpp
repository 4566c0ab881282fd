/*
 * Moves the gem and item ledgers between their controllers and one JSON record. Load, Save and the
 * cloud merge build or parse the object, and each controller reads or writes its own fields in it.
 * The flag _isLoaded ties them together: Save and the merge go through Load first, so the stored
 * record is not overwritten unread.
 */
#include "store/ShopSaveData.h"

#include <optional>

#include "platform/core/Json.h"
#include "platform/core/Log.h"
#include "platform/core/Settings.h"
#include "platform/store/Preferences.h"
#include "store/CorruptRecords.h"
#include "store/GemController.h"
#include "store/InventoryController.h"
#include "store/ProtectedPlayerPrefs.h"

namespace quendar {

using platform::json;
using platform::Log;

namespace {
// The record text as a JSON object; nothing (logged, naming what) otherwise.
std::optional<json> ParseRecord(const std::string& text, const std::string& what) {
    std::optional<json> record = platform::Json::Parse(text, what);
    if (record && !record->is_object()) {
        Log::Error(what + " is not an object");
        return std::nullopt;
    }
    return record;
}
}  // namespace

ShopSaveData& ShopSaveData::Of(platform::Engine& engine) { return engine.GetOrCreateSystem<ShopSaveData>(); }

void ShopSaveData::Load() {
    if (_isLoaded) return;
    // Set before the work starts: the Save at the end would otherwise find the record not loaded
    // and call Load again without end.
    _isLoaded = true;
    // Both stores are asked before either is written: a record kept only in one still loads.
    const std::optional<std::string> text = ProtectedPlayerPrefs::Of(engine_).GetString(kKey);
    // Stays an empty object when there is no text or it does not parse, so both controllers still
    // run their load.
    json record = json::object();
    bool whole = true;
    if (text) {
        Log::Info("Load: " + *text);
        std::optional<json> parsed = ParseRecord(*text, "shop save record \"items\"");
        whole = parsed.has_value();
        if (parsed) record = std::move(*parsed);
    }
    // The call stands to the left of "&& whole" so that it runs even after an earlier failure; the
    // other way round, the short circuit would skip the loading.
    whole = GemController::Of(engine_).LoadGemsFromJson(record) && whole;
    whole = InventoryController::Of(engine_).LoadInventoryFromJson(record) && whole;
    if (text && !whole) KeepAside(*text);
    Save();
}

void ShopSaveData::Save() {
    if (!_isLoaded) return Load();  // the load saves at its end
    json record = json::object();
    GemController::Of(engine_).WriteGemsToJson(record);
    InventoryController::Of(engine_).WriteInventoryToJson(record);
    const std::string text = platform::Json::Dump(record);
    ProtectedPlayerPrefs::Of(engine_).SetString(kKey, text);
    Log::Info("Save: " + text);
}

void ShopSaveData::MergeInCloudSaveData(const std::string& text) {
    // The local record has to be in the ledgers before the merge, or the Save below would find it
    // not loaded.
    Load();
    Log::Info("Merging in cloud shop data");
    const std::optional<json> record = ParseRecord(text, "cloud shop data");
    if (!record) return;
    GemController::Of(engine_).MergeInDistributedGems(*record);
    InventoryController::Of(engine_).MergeInDistributedInventory(*record);
    Save();
}

void ShopSaveData::KeepAside(const std::string& text) {
    const std::string aside = CorruptRecords::KeepAside(platform::Preferences(engine_), kKey, text);
    Log::Error("Shop save record: \"items\" could not be read whole; kept as \"" + aside +
               "\", and what was readable carries on");
}

}  // namespace quendar

/*
 * Converts chest progress to JSON text and back. Parse gives a usable record for text of any kind,
 * because a part it can't use is logged and counts as 0 while a good field beside it is kept.
 */
#include "store/LootBoxSaveData.h"

#include "platform/core/Json.h"
#include "platform/core/Log.h"

namespace quendar {

using platform::Log;

namespace {

int ReadCount(const nlohmann::ordered_json& record, const char* field) {
    const auto value = record.find(field);
    if (value == record.end()) return 0;
    // The range test comes before get<int>, which would narrow a huge number without complaint.
    // 1000000 is kept, but 1000001 reads as 0 rather than being cut to the limit, and 5.0 or "5"
    // is refused too.
    if (value->is_number_integer() && *value >= 0 && *value <= LootBoxSaveData::kMaxCount) return value->get<int>();
    Log::Error(std::string("Loot box record: \"") + field + "\" is not a count from 0 to " +
               std::to_string(LootBoxSaveData::kMaxCount) + ": " + platform::Json::Dump(*value) +
               "; read as 0");
    return 0;
}

}  // namespace

LootBoxSaveData LootBoxSaveData::Parse(const std::string& text) {
    const auto record = platform::Json::Parse(text, "loot box record (the progress starts from nothing)");
    if (!record) return {};
    if (!record->is_object()) {
        Log::Error("Loot box record: not an object; the progress starts from nothing");
        return {};
    }
    return {ReadCount(*record, "lootBoxUnlockWithStars"), ReadCount(*record, "lootBoxesToCollect")};
}

std::string LootBoxSaveData::ToJson() const {
    nlohmann::ordered_json record = nlohmann::ordered_json::object();
    record["lootBoxUnlockWithStars"] = lootBoxUnlockWithStars;
    record["lootBoxesToCollect"] = lootBoxesToCollect;
    return platform::Json::Dump(record);
}

}  // namespace quendar

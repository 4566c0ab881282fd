#pragma once
// The chest progress record "lootBoxSaveData", JSON in the preference store:
//   "lootBoxUnlockWithStars"  stars collected toward the next chest
//   "lootBoxesToCollect"      star chests earned and not yet collected
// A missing field reads as 0 and other fields are ignored.
#include <string>

namespace quendar {

struct LootBoxSaveData {
    static constexpr const char* kKey = "lootBoxSaveData";
    // The largest count read or kept, far above any real one, so no sum can overflow.
    static constexpr int kMaxCount = 1000000;

    int lootBoxUnlockWithStars = 0;
    int lootBoxesToCollect = 0;

    // The record in text. Text that is not a JSON object gives (0, 0); a field
    // that is not a whole number from 0 to kMaxCount reads as 0; one line is logged for each.
    static LootBoxSaveData Parse(const std::string& text);
    // The record as JSON, fields in the order above.
    std::string ToJson() const;

    bool operator==(const LootBoxSaveData&) const = default;
};

}  // namespace quendar

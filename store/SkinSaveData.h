#pragma once
// The player's skins in the preference record "skinData", a JSON object:
//   "currentSkins"    unit kind name -> the equipped skin's name
//   "purchasedSkins"  unit kind name -> the names of the bought skins
// Keys are written in the order they entered the maps. Reading skips keys that
// name no unit kind (they go at the next save). A record that cannot be read
// whole (not JSON, not such an object, a value of the wrong kind) is kept
// aside as "skinData.corrupt" with one logged line, and what was readable of it
// carries on: nothing of it, for text that is not JSON at all.
#include <string>
#include <vector>

#include "store/ISkinSaveData.h"

#include "platform/core/Json.h"

namespace platform {
class PreferenceStore;
}

namespace quendar {

class SkinSaveData final : public ISkinSaveData {
public:
    static constexpr const char* kKey = "skinData";

    // Over the store that keeps the record; the store outlives this.
    explicit SkinSaveData(platform::PreferenceStore& store) : store_(store) {}

    UnitTypeMap<std::string>& CurrentSkinForEachUnit() override { return currentSkins_; }
    UnitTypeMap<std::vector<std::string>>& PurchasedSkins() override { return purchasedSkins_; }
    // Reads "skinData"; with no record yet it writes an empty one.
    void Load() override;
    // Writes "skinData" and saves the store; false when the store could not be saved.
    bool Save() override;

    // Fills the maps from a record's text; false, with the first unreadable part
    // named in problem, when some of it could not be read (the rest is taken).
    bool Read(const std::string& text, std::string& problem);
    // The record's JSON form of the maps.
    nlohmann::ordered_json ToJson() const;

private:
    bool ReadCurrentSkins(const nlohmann::ordered_json& field, std::string& problem);
    bool ReadPurchasedSkins(const nlohmann::ordered_json& field, std::string& problem);

    platform::PreferenceStore& store_;
    UnitTypeMap<std::string> currentSkins_;
    UnitTypeMap<std::vector<std::string>> purchasedSkins_;
};

}  // namespace quendar

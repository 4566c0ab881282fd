#pragma once
// The save slot's record: one JSON object under "campaign" + slot in the
// preference store, its members in a fixed order (docs/progress.md).
#include <optional>
#include <string>
#include <string_view>

#include "platform/core/Json.h"
#include "progress/CampaignProgress.h"

namespace quendar {

class CampaignRecord {
public:
    // The record's text for the progress, members in their written order.
    static std::string Write(const CampaignProgress& progress);

    // The stored text as a record object; nullopt when it is not a JSON object.
    static std::optional<nlohmann::ordered_json> Parse(std::string_view text);

    // Sets each field whose member the record has and leaves the others as they
    // are; "bonusLevelsComplete" is emptied first and filled only when present.
    // A member of another type reads as 0, false or empty text, a bonus level
    // whose name is not a whole number is skipped; either is logged in one line
    // that names the record (what).
    static void Read(const nlohmann::ordered_json& record, CampaignProgress& progress, const std::string& what);

    // A number member truncated to a whole number; nullopt when absent, 0 when not a number.
    static std::optional<int> WholeMember(const nlohmann::ordered_json& record, const char* name);
};

}  // namespace quendar

/*
 * Turns the survivors and the seen kinds into JSON text and back. Reading goes from text to an
 * object, then member by member into typed lists, and the first problem stops it with a reason in
 * why. A caller thus gets a complete record or none. Writing uses the same member names and
 * numeric kinds that reading expects.
 */
#include "progress/EndlessUndeadRecords.h"

#include <cmath>
#include <limits>

#include "platform/core/Json.h"

namespace quendar {

using json = platform::json;

namespace {

// The member as a list of unit kinds; false with why set when it is not one.
bool ReadKinds(const json& record, std::vector<UnitType>& out, std::string& why) {
    const auto member = record.find("units");
    if (member == record.end()) return true;
    if (!member->is_array()) return why = "\"units\" is not a list", false;
    for (const json& entry : *member) {
        // The type is tested before the value is fetched, so a string or a fraction such as 2.5 is
        // refused, as is an integer that belongs to no kind.
        const std::optional<UnitType> kind =
            entry.is_number_integer() ? UnitTypeFromValue(entry.get<long long>()) : std::nullopt;
        // The comma operator sets the reason and then returns false. Kinds already appended stay
        // in out, which does no harm because the callers discard the list on failure.
        if (!kind) return why = "\"units\" holds " + entry.dump() + ", not a unit kind", false;
        out.push_back(*kind);
    }
    return true;
}

bool ReadLosses(const json& record, std::vector<float>& out, std::string& why) {
    const auto member = record.find("healthLoss");
    if (member == record.end()) return true;
    if (!member->is_array()) return why = "\"healthLoss\" is not a list", false;
    for (const json& entry : *member) {
        // NAN stands in for anything that is not a number, since it fails the comparison below.
        // That one test also refuses values a float cannot hold, such as 1e39.
        const double loss = entry.is_number() ? entry.get<double>() : NAN;
        if (!(std::fabs(loss) <= std::numeric_limits<float>::max()))
            return why = "\"healthLoss\" holds " + entry.dump() + ", not a health", false;
        out.push_back(static_cast<float>(loss));
    }
    return true;
}

std::optional<json> ParseObject(std::string_view text, std::string& why) {
    // The last argument turns exceptions off; malformed text comes back as a discarded value
    // instead.
    json record = json::parse(text, nullptr, false);
    if (record.is_discarded()) return why = "it is not JSON", std::nullopt;
    if (!record.is_object()) return why = "it is not an object", std::nullopt;
    return record;
}

json KindList(const std::vector<UnitType>& kinds) {
    json list = json::array();
    for (UnitType kind : kinds) list.push_back(static_cast<int>(kind));
    return list;
}

}  // namespace

std::optional<EndlessUndeadController::Units> EndlessUndeadRecords::ParseUnits(std::string_view text, std::string& why) {
    const std::optional<json> record = ParseObject(text, why);
    EndlessUndeadController::Units units;
    // The order matters: the record is dereferenced only once it is known to exist, and why keeps
    // the first failure.
    if (!record || !ReadKinds(*record, units.units, why) || !ReadLosses(*record, units.healthLoss, why))
        return std::nullopt;
    return units;
}

std::string EndlessUndeadRecords::Write(const EndlessUndeadController::Units& units) {
    json losses = json::array();
    for (float loss : units.healthLoss) losses.push_back(loss);
    return platform::Json::Dump(json{{"units", KindList(units.units)}, {"healthLoss", losses}});
}

bool EndlessUndeadRecords::MatchLengths(EndlessUndeadController::Units& units) {
    if (units.healthLoss.size() == units.units.size()) return false;
    // Handles both directions: two units with one loss gain a 0, and two units with three losses
    // lose the third.
    units.healthLoss.resize(units.units.size(), 0.f);
    return true;
}

std::optional<EndlessUndeadController::UnitsSeen> EndlessUndeadRecords::ParseUnitsSeen(std::string_view text,
                                                                                     std::string& why) {
    const std::optional<json> record = ParseObject(text, why);
    EndlessUndeadController::UnitsSeen seen;
    if (!record || !ReadKinds(*record, seen.units, why)) return std::nullopt;
    return seen;
}

std::string EndlessUndeadRecords::Write(const EndlessUndeadController::UnitsSeen& seen) {
    return platform::Json::Dump(json{{"units", KindList(seen.units)}});
}

}  // namespace quendar

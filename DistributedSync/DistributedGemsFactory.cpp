/*
 * Translates between stored JSON and ledgers. Reading goes through ReadCount, which decides what
 * is a usable number, and puts accepted values into a counter the caller supplies; the returned
 * bool tells whether anything was rejected. Writing walks the cells and needs no such test.
 */
#include "DistributedSync/DistributedGemsFactory.h"

#include <cstdint>
#include <utility>

#include "DistributedSync/DeviceId.h"
#include "platform/core/Json.h"
#include "platform/core/Log.h"
#include "platform/core/Numeric.h"
#include "platform/store/PreferenceStore.h"
#include "platform/store/Preferences.h"

namespace quendar {

using platform::json;
using platform::Log;

DistributedByDeviceIdCounter DistributedGemsFactory::CreateEmptyDistributedGemCounter(platform::Engine& engine) {
    return DistributedByDeviceIdCounter(DeviceId::GetDeviceId(platform::Preferences(engine)));
}

bool DistributedGemsFactory::BuildDistributedCounterFromJson(const json* object, DistributedByDeviceIdCounter& counter,
                                                             const std::string& what) {
    if (!object || object->is_null()) return true;
    if (!object->is_object()) {
        Log::Error("Ledger " + what + " is not an object of cells: " + platform::Json::Dump(*object) + "; left out");
        return false;
    }
    // A bad cell only lowers this flag and the loop goes on, so the good cells are in counter even
    // when false is returned.
    bool whole = true;
    for (const auto& [key, value] : object->items()) {
        if (const std::optional<int> count = ReadCount(value)) {
            counter.SetFromKeyPairDuringMergeOrCreation(key, *count);
            continue;
        }
        Log::Error("Ledger " + what + ": cell \"" + key + "\" is not a whole count: " + platform::Json::Dump(value) +
                   "; left out");
        whole = false;
    }
    return whole;
}

bool DistributedGemsFactory::BuildDistributedCounterFromCount(const json& value, DistributedByDeviceIdCounter& counter,
                                                              const std::string& what) {
    const std::optional<int> count = ReadCount(value);
    if (!count) {
        Log::Error("Ledger " + what + " is not a whole count: " + platform::Json::Dump(value) + "; left out");
        return false;
    }
    // A counter without an installation has no cell for a single number, so a readable value is
    // dropped and the answer is still true.
    if (counter.DeviceId()) counter.SetFromKeyPairDuringMergeOrCreation(*counter.DeviceId(), *count);
    return true;
}

json DistributedGemsFactory::BuildDistributedCounterJson(const DistributedByDeviceIdCounter& counter) {
    json cells = json::object();
    for (const auto& [key, cell] : counter.DevicesLedger()) cells[key] = cell.Count();
    return cells;
}

std::optional<int> DistributedGemsFactory::ReadCount(const json& value) {
    // Unsigned must come first: is_number_integer also answers true for unsigned values, and
    // reading one above int64's maximum as signed would change it.
    if (value.is_number_unsigned()) {
        const auto whole = value.get<std::uint64_t>();
        return std::in_range<int>(whole) ? std::optional<int>(static_cast<int>(whole)) : std::nullopt;
    }
    if (value.is_number_integer()) {
        const auto whole = value.get<std::int64_t>();
        return std::in_range<int>(whole) ? std::optional<int>(static_cast<int>(whole)) : std::nullopt;
    }
    // The range test guards the cast, which is undefined for a double outside int's range; 12.7
    // becomes 12.
    if (value.is_number_float() && platform::FitsIn<int>(value.get<double>()))
        return static_cast<int>(value.get<double>());
    return std::nullopt;
}

}  // namespace quendar

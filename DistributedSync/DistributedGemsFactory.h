#pragma once
// The ledgers' JSON form: one number field per cell, keyed by installation id
// or "MakeUpGems", in the ledger's order. Gem and item ledgers share it.
#include <optional>
#include <string>

#include "DistributedSync/DistributedByDeviceIdCounter.h"
#include "platform/core/Settings.h"

namespace platform {
class Engine;
}

namespace quendar {

class DistributedGemsFactory {
public:
    // A new counter for this installation (DeviceId), its own cell at 0.
    static DistributedByDeviceIdCounter CreateEmptyDistributedGemCounter(platform::Engine& engine);

    // Sets every cell of object in counter, in order. A missing or null object
    // adds nothing. Returns false when something was left out: object is not an
    // object, or a cell is not a number an int holds (each logged, naming what).
    static bool BuildDistributedCounterFromJson(const platform::json* object, DistributedByDeviceIdCounter& counter,
                                                const std::string& what);
    // The older single-number form: value becomes the count of this
    // installation's cell (any sign). Returns false (logged, naming what) when
    // value is not a number an int holds; the counter is then left as it was.
    static bool BuildDistributedCounterFromCount(const platform::json& value, DistributedByDeviceIdCounter& counter,
                                                 const std::string& what);
    // One number field per cell, in the ledger's order.
    static platform::json BuildDistributedCounterJson(const DistributedByDeviceIdCounter& counter);

private:
    // A stored number as a count, truncated toward zero; nothing when value is
    // not a number or its whole part lies outside int's range.
    static std::optional<int> ReadCount(const platform::json& value);
};

}  // namespace quendar

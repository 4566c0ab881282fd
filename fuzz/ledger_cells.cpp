// A ledger's cells arrive from outside: from the save record on the player's
// disk and from the cloud copy. Any JSON must be read as cells or refused,
// merged without touching this installation's own cell, and written back as
// text that reads as the same cells.
#include <cstddef>
#include <cstdint>
#include <limits>
#include <string_view>

#include "DistributedSync/DistributedGemsFactory.h"
#include "DistributedSync/LedgerEvents.h"
#include "fuzz/FuzzFolder.h"
#include "platform/core/Engine.h"
#include "platform/core/Json.h"

using quendar::DistributedByDeviceIdCounter;
using quendar::DistributedGemsFactory;

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    quendar::fuzz::FuzzFolder::SilenceLog();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const auto cells = platform::Json::Parse(std::string_view(reinterpret_cast<const char*>(data), size), "input");
    if (!cells) return 0;

    DistributedByDeviceIdCounter incoming(std::nullopt);
    DistributedGemsFactory::BuildDistributedCounterFromJson(&*cells, incoming, "input");
    DistributedByDeviceIdCounter local("A");
    local.Add(5);
    local.SetFromKeyPairDuringMergeOrCreation("B", 10);
    platform::Engine engine;
    local.MergeIn(incoming, quendar::LedgerEvents::Of(engine));
    if (local.GetCountAtEntry("A") != 5) __builtin_trap();
    // Below 0 only when even the largest make-up cell cannot lift the total.
    if (local.Count() < 0 &&
        local.GetCountAtEntry(DistributedByDeviceIdCounter::MakeUpGemsKey) != std::numeric_limits<int>::max())
        __builtin_trap();

    const platform::json written = DistributedGemsFactory::BuildDistributedCounterJson(local);
    DistributedByDeviceIdCounter read(std::nullopt);
    if (!DistributedGemsFactory::BuildDistributedCounterFromJson(&written, read, "written")) __builtin_trap();
    if (read.DevicesLedger().size() != local.DevicesLedger().size()) __builtin_trap();
    for (const auto& [key, cell] : local.DevicesLedger())
        if (read.GetCountAtEntry(key) != cell.Count()) __builtin_trap();

    DistributedByDeviceIdCounter older("A");
    DistributedGemsFactory::BuildDistributedCounterFromCount(*cells, older, "input");
    return 0;
}

/*
 * Keeps the cells in a vector searched by key and sums them on demand, so no separate total can go
 * stale. Add and Subtract go through OwnCell, while merging and loading replace whole cells
 * through SetFromKeyPairDuringMergeOrCreation. A merge copies the cells first, then repairs a
 * negative total, then raises the install count.
 */
#include "DistributedSync/DistributedByDeviceIdCounter.h"

#include <algorithm>
#include <limits>

#include "DistributedSync/LedgerEvents.h"
#include "platform/core/Log.h"

namespace quendar {

using platform::Log;

namespace {
int ClampToInt(long long value) {
    return static_cast<int>(std::clamp<long long>(value, std::numeric_limits<int>::lowest(), std::numeric_limits<int>::max()));
}
}  // namespace

DistributedByDeviceIdCounter::DistributedByDeviceIdCounter(std::optional<std::string> deviceId)
    : _deviceId(std::move(deviceId)) {
    OwnCell();
}

int DistributedByDeviceIdCounter::Count() const { return ClampToInt(Total()); }

// Summed in long long because two cells near int's end already exceed int; Count clamps only the
// finished sum, so large negative cells still offset large positive ones.
long long DistributedByDeviceIdCounter::Total() const {
    long long total = 0;
    for (const auto& [key, cell] : _devicesLedger) total += cell.Count();
    return total;
}

void DistributedByDeviceIdCounter::Add(int amount) {
    if (BasicCounter* own = OwnCell()) return own->Add(amount);
    Log::Error("A ledger read for merging has no cell of its own; nothing added");
}

void DistributedByDeviceIdCounter::Subtract(int amount) {
    if (BasicCounter* own = OwnCell()) return own->Subtract(amount);
    Log::Error("A ledger read for merging has no cell of its own; nothing subtracted");
}

void DistributedByDeviceIdCounter::MergeIn(const DistributedByDeviceIdCounter& other, LedgerEvents& events) {
    // Without an installation id no key equals _deviceId, so every cell of other is taken.
    for (const auto& [key, cell] : other._devicesLedger)
        if (key != _deviceId) SetFromKeyPairDuringMergeOrCreation(key, cell.Count());
    RepairWhenGemsAreLessThan0AfterMerge(events);
    events.NumberOfInstallsSet.Raise(CountDevicesInLedger());
}

void DistributedByDeviceIdCounter::RepairWhenGemsAreLessThan0AfterMerge(LedgerEvents& events) {
    const long long total = Total();
    if (total >= 0) return;
    // Adds the shortfall to what the make-up cell already holds: with 3 there and a total of -5 it
    // becomes 8, and the total is 0.
    const int makeUp = ClampToInt(GetCountAtEntry(MakeUpGemsKey) - total);
    SetFromKeyPairDuringMergeOrCreation(MakeUpGemsKey, makeUp);
    events.MakeUpGemsGiven.Raise(makeUp);
}

void DistributedByDeviceIdCounter::SetFromKeyPairDuringMergeOrCreation(const std::string& key, int value) {
    Log::Info("Override: " + key + " " + std::to_string(value));
    if (BasicCounter* cell = FindCell(key)) {
        *cell = BasicCounter(value);
        return;
    }
    _devicesLedger.emplace_back(key, BasicCounter(value));
}

int DistributedByDeviceIdCounter::GetCountAtEntry(const std::string& key) const {
    const BasicCounter* cell = FindCell(key);
    return cell ? cell->Count() : 0;
}

int DistributedByDeviceIdCounter::CountDevicesInLedger() const {
    const int cells = static_cast<int>(_devicesLedger.size());
    return FindCell(MakeUpGemsKey) ? cells - 1 : cells;
}

BasicCounter* DistributedByDeviceIdCounter::FindCell(const std::string& key) {
    return const_cast<BasicCounter*>(std::as_const(*this).FindCell(key));
}

const BasicCounter* DistributedByDeviceIdCounter::FindCell(const std::string& key) const {
    for (const auto& [cellKey, cell] : _devicesLedger)
        if (cellKey == key) return &cell;
    return nullptr;
}

BasicCounter* DistributedByDeviceIdCounter::OwnCell() {
    if (!_deviceId) return nullptr;
    if (BasicCounter* own = FindCell(*_deviceId)) return own;
    // Growing the vector may move its cells, so a pointer from here or FindCell must not be kept
    // past the next new cell.
    return &_devicesLedger.emplace_back(*_deviceId, BasicCounter()).second;
}

}  // namespace quendar

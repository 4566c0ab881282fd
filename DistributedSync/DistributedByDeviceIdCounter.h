#pragma once
// A count kept as one cell per installation of the game; its value is the sum
// of the cells. An installation only ever changes its own cell: the cells of
// the others arrive through the cloud copy and replace the local copies of
// them, so spending on one phone and earning on another never overwrite each
// other, and a reinstalled game keeps what the earlier installation held.
//
// A counter read only to be merged into another has no installation of its own.
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "DistributedSync/BasicCounter.h"
#include "DistributedSync/ICounter.h"

namespace quendar {

class LedgerEvents;

class DistributedByDeviceIdCounter final : public ICounter {
public:
    // The cell that lifts a total that fell below 0 after a merge back to 0.
    static constexpr const char* MakeUpGemsKey = "MakeUpGems";
    // The cells by key (installation id or MakeUpGemsKey), in the order they were made.
    using Ledger = std::vector<std::pair<std::string, BasicCounter>>;

    // With an installation id, this installation's cell starts at 0 at once (so it
    // is in the saved text before anything is added); without one, no cell.
    explicit DistributedByDeviceIdCounter(std::optional<std::string> deviceId);

    // The sum of every cell, "MakeUpGems" included, held at int's ends.
    int Count() const override;
    // Both change this installation's cell only (made at 0 when missing); on a
    // counter without an installation they log and change nothing.
    void Add(int amount) override;
    void Subtract(int amount) override;

    // Takes every cell of other but this installation's own: an incoming cell
    // replaces the local one, higher or lower. Then a total below 0 is lifted to
    // 0 through the "MakeUpGems" cell (events.MakeUpGemsGiven), and
    // events.NumberOfInstallsSet tells the number of installations.
    void MergeIn(const DistributedByDeviceIdCounter& other, LedgerEvents& events);
    // Replaces the cell key with one holding value (any sign).
    void SetFromKeyPairDuringMergeOrCreation(const std::string& key, int value);
    // The count of the cell key; 0 when there is none.
    int GetCountAtEntry(const std::string& key) const;
    // The number of installations: the cells, less the "MakeUpGems" cell.
    int CountDevicesInLedger() const;

    // Every cell, in the order they were made.
    const Ledger& DevicesLedger() const { return _devicesLedger; }
    // This installation's id; nothing for a ledger read for merging.
    const std::optional<std::string>& DeviceId() const { return _deviceId; }

private:
    // The cell key; nullptr when there is none.
    BasicCounter* FindCell(const std::string& key);
    const BasicCounter* FindCell(const std::string& key) const;
    // This installation's cell, made at 0 when missing; nullptr without an installation.
    BasicCounter* OwnCell();
    // The sum of the cells, unclamped.
    long long Total() const;
    void RepairWhenGemsAreLessThan0AfterMerge(LedgerEvents& events);

    std::optional<std::string> _deviceId;
    Ledger _devicesLedger;
};

}  // namespace quendar

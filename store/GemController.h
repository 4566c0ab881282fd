#pragma once
// The player's gems: the balance, giving and spending, the gems of a won
// battle and their repeat after a rewarded ad, and the gem side of the shop
// save record. The balance is a per-installation ledger
// (DistributedByDeviceIdCounter) kept in the record "items" (ShopSaveData);
// every read or change loads that record first, and every change saves it.
#include <optional>
#include <string>

#include "DistributedSync/DistributedByDeviceIdCounter.h"
#include "platform/core/Engine.h"
#include "platform/core/Event.h"
#include "platform/core/Settings.h"

namespace platform {
class GameObject;
}

namespace quendar {

class GemController final : public platform::EngineSystem {
public:
    explicit GemController(platform::Engine& engine) : engine_(engine) {}
    // The engine's gem store.
    static GemController& Of(platform::Engine& engine);

    // The balance: the sum of the ledger's cells.
    int Gems();
    // The gem ledger; a caller that changes it saves the record itself.
    ICounter& GemCounter();

    // Adds amount to this installation's cell, raises GainedGems, reports
    // "GiveGems" (with "gemSource" when analyticsEventName is given), saves, and
    // raises the shown count: with hasAnimation gems fly from origin (nullptr:
    // the screen's middle) and raise it as they land (GemRewardEffect), else it
    // rises at once. 0 does nothing; a negative amount throws.
    void GiveGems(int amount, bool hasAnimation, const std::optional<std::string>& analyticsEventName,
                  const platform::GameObject* origin);
    // Takes amount without a balance test (callers test Gems first), shows the
    // balance and saves; a negative amount throws.
    void SpendGems(int amount);
    // The gems of a won battle, the same in every mode: the remote value
    // gemsForWinningBattle (its built-in default without a remote configuration),
    // or nothing when that value is negative.
    void GenerateGems();
    // The rewarded ad on the win screen: the last won battle's gems once more;
    // nothing before a battle was won in this run.
    void GiveGemsAsRewardForWatchingAd();
    // The gems of the last won battle of this run; 0 before one.
    int LastGemsGivenAmount() const { return lastGemsGivenAmount_; }

    // Raised each time GiveGems has added gems.
    platform::Event<> GainedGems;

    // The gem side of the record (ShopSaveData). The load takes "distributedGems",
    // else the older single number "gems", into a ledger for this installation
    // and shows it; false when part of it was unreadable (logged).
    bool LoadGemsFromJson(const platform::json& record);
    // Merges the cells of the incoming record's "distributedGems", if any, and shows the balance.
    void MergeInDistributedGems(const platform::json& record);
    // Writes "gems" (the balance) and "distributedGems" (the cells).
    void WriteGemsToJson(platform::json& record);

private:
    // The loaded ledger (the record is loaded first).
    DistributedByDeviceIdCounter& Ledger();

    platform::Engine& engine_;
    std::optional<DistributedByDeviceIdCounter> ledger_;
    int lastGemsGivenAmount_ = 0;
};

}  // namespace quendar

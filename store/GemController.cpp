/*
 * Keeps the player's gems in a ledger and carries each change on to the shop display and the save.
 * Reads and changes reach the ledger through Ledger(), which has the shop's save loaded first.
 * GiveGems and SpendGems save after changing it, whereas the JSON methods only convert, replace or
 * merge the ledger and leave saving to their caller.
 */
#include "store/GemController.h"

#include "DistributedSync/DistributedGemsFactory.h"
#include "DistributedSync/LedgerEvents.h"
#include "platform/core/Json.h"
#include "platform/core/Log.h"
#include "services/QuendarAnalytics.h"
#include "services/RemoteConfig.h"
#include "store/GemRewardEffect.h"
#include "store/ShopPresenter.h"
#include "store/ShopSaveData.h"

namespace quendar {

using platform::json;
using platform::Log;

namespace {
constexpr const char* kSource = "Gems";

// The remote reward for a won battle, or the remote configuration's own default without one.
int RemoteGemsForWinningBattle(platform::Engine& engine) {
    if (const RemoteConfig* remote = RemoteConfig::Instance(engine)) return remote->gemsForWinningBattle;
    return RemoteConfig().gemsForWinningBattle;
}
}  // namespace

GemController& GemController::Of(platform::Engine& engine) { return engine.GetOrCreateSystem<GemController>(); }

int GemController::Gems() { return Ledger().Count(); }

ICounter& GemController::GemCounter() { return Ledger(); }

// The reference points into ledger_, which LoadGemsFromJson assigns anew, so fetch it again rather
// than keep what it refers to as a snapshot.
DistributedByDeviceIdCounter& GemController::Ledger() {
    ShopSaveData::Of(engine_).Load();
    // Only while the load itself reads the record is there no ledger yet.
    if (!ledger_) ledger_.emplace(DistributedGemsFactory::CreateEmptyDistributedGemCounter(engine_));
    return *ledger_;
}

void GemController::GiveGems(int amount, bool hasAnimation, const std::optional<std::string>& analyticsEventName,
                             const platform::GameObject* origin) {
    Log::Info("Give gems: " + std::to_string(amount));
    if (amount == 0) return;
    // Taken before the ledger changes, because the flight needs both ends: giving 5 to a player
    // with 20 passes 20 and 25.
    const int before = Gems();
    Ledger().Add(amount);
    GainedGems.Raise();
    QuendarAnalytics::Parameters parameters{{"amount", std::to_string(amount)}};
    if (analyticsEventName) parameters["gemSource"] = *analyticsEventName;
    QuendarAnalytics::Of(engine_).ReportEvent("GiveGems", parameters);
    // Saved before any animation starts, so the gems do not depend on the flight finishing.
    ShopSaveData::Of(engine_).Save();
    // Flying gems raise the shown count as they land; without them it rises at once.
    if (!hasAnimation || !GemRewardEffect::Fly(engine_, before, Gems(), origin))
        ShopPresenter::Of(engine_).IncrementGemsToDisplay(amount);
}

// The balance is not checked here; callers compare it with the price first, as
// DailyChestData::SkipUnlocking does.
void GemController::SpendGems(int amount) {
    Ledger().Subtract(amount);
    ShopPresenter::Of(engine_).SyncGems();
    ShopSaveData::Of(engine_).Save();
}

void GemController::GenerateGems() {
    int amount = RemoteGemsForWinningBattle(engine_);
    if (amount < 0) {
        Log::Warning("GemController: the remote gems for a won battle are negative (" + std::to_string(amount) +
                     "); none given");
        amount = 0;
    }
    GiveGems(amount, true, kSource, nullptr);
    // Remembered for GiveGemsAsRewardForWatchingAd. After a negative remote value this is 0, so
    // the advert gives nothing either.
    lastGemsGivenAmount_ = amount;
}

// Gives the same amount again as the last GenerateGems; before any such call there is nothing to
// repeat.
void GemController::GiveGemsAsRewardForWatchingAd() {
    if (lastGemsGivenAmount_ != 0) GiveGems(lastGemsGivenAmount_, true, kSource, nullptr);
}

// The ledger cells win over the plain "gems" total, which is read only when the cells are absent.
// A record with neither leaves an empty ledger and still counts as whole. False tells the caller
// that part of the record could not be read.
bool GemController::LoadGemsFromJson(const json& record) {
    Log::Info("Load gems: " + platform::Json::Dump(record));
    DistributedByDeviceIdCounter ledger = DistributedGemsFactory::CreateEmptyDistributedGemCounter(engine_);
    bool whole = true;
    if (const auto cells = record.find("distributedGems"); cells != record.end()) {
        Log::Info("Load gems from distributed ledger " + platform::Json::Dump(*cells));
        whole = DistributedGemsFactory::BuildDistributedCounterFromJson(&*cells, ledger, "distributedGems");
        Log::Info("Loaded gems from distributed ledger: " + std::to_string(ledger.Count()));
    } else if (const auto gems = record.find("gems"); gems != record.end()) {
        whole = DistributedGemsFactory::BuildDistributedCounterFromCount(*gems, ledger, "gems");
    }
    // The new ledger replaces the old one rather than adding to it, and must be in place before
    // the display is synced.
    ledger_ = std::move(ledger);
    ShopPresenter::Of(engine_).SyncGems();
    return whole;
}

// Unlike a load, this keeps the present ledger and merges the record's cells into it. A record
// without cells changes nothing, even if it has a "gems" total.
void GemController::MergeInDistributedGems(const json& record) {
    const auto cells = record.find("distributedGems");
    if (cells == record.end()) return;
    Log::Info("Merge is distributed gems from cloud");
    Log::Info("Gems before merge: " + std::to_string(Gems()));
    Log::Info("Merge in: " + platform::Json::Dump(*cells));
    DistributedByDeviceIdCounter incoming(std::nullopt);
    DistributedGemsFactory::BuildDistributedCounterFromJson(&*cells, incoming, "distributedGems");
    // The merge is handed the ledger events, through which UserPropertyTracker hears of make-up
    // gems and installation counts.
    Ledger().MergeIn(incoming, LedgerEvents::Of(engine_));
    ShopPresenter::Of(engine_).SyncGems();
    Log::Info("Gems after merge: " + std::to_string(Gems()));
}

// Both forms are written, but LoadGemsFromJson uses the total only if the ledger cells are
// missing.
void GemController::WriteGemsToJson(json& record) {
    record["gems"] = Gems();
    record["distributedGems"] = DistributedGemsFactory::BuildDistributedCounterJson(Ledger());
    Log::Info("Write gems json " + platform::Json::Dump(record["distributedGems"]));
}

}  // namespace quendar

/*
 * Turns awarded stars into waiting chests, waiting chests into inventory items, and an opened
 * chest into paid rewards. The counts live in record_, loaded on first use and written back
 * through Save, while screens are told through optional hooks. Opening a chest runs use, draw,
 * PayOut, save and show in that order. During PayOut holdingSave_ keeps the nested saves of star
 * rewards from flushing the preference store early.
 */
#include "store/LootBoxData.h"

#include <algorithm>

#include "platform/core/Log.h"
#include "platform/store/PreferenceStore.h"
#include "platform/store/Preferences.h"
#include "services/QuendarAnalytics.h"
#include "services/RemoteConfig.h"
#include "services/SoundManager.h"
#include "store/InventoryController.h"
#include "store/ShopSaveData.h"

namespace quendar {

using platform::Log;

namespace {

// The remote value read by field, or the default without a remote configuration.
int RemoteOr(platform::Engine& engine, int RemoteConfig::*field, int fallback) {
    // Read at each call, so a configuration that appears later takes effect without a reload here.
    const RemoteConfig* config = RemoteConfig::Instance(engine);
    return config ? config->*field : fallback;
}

}  // namespace

LootBoxData& LootBoxData::Of(platform::Engine& engine) { return engine.GetOrCreateSystem<LootBoxData>(); }

void LootBoxData::Load() {
    if (isLoaded_) return;
    // Set before any work because Save calls Load again: with no stored record, the Save below
    // would otherwise recurse without end.
    isLoaded_ = true;
    platform::PreferenceStore& prefs = platform::Preferences(engine_);
    if (!prefs.HasKey(LootBoxSaveData::kKey)) {
        record_ = {};
        Save();
        return;
    }
    const std::string text = prefs.GetString(LootBoxSaveData::kKey);
    Log::Info("Load: " + text);
    record_ = LootBoxSaveData::Parse(text);
}

LootBoxSaveData& LootBoxData::Record() {
    Load();
    return record_;
}

void LootBoxData::WriteRecord() { platform::Preferences(engine_).SetString(LootBoxSaveData::kKey, record_.ToJson()); }

void LootBoxData::Save() {
    // Loading first keeps a Save made before any read from overwriting the stored progress with an
    // empty record.
    Load();
    WriteRecord();
    // While a chest is being paid the record still reaches the preferences, but the flush is left
    // to OpenLootBox.
    if (!holdingSave_) platform::Preferences(engine_).Save();
}

void LootBoxData::AwardStars(int amount) {
    Load();
    Log::Info("Award stars: " + std::to_string(amount));
    if (amount < 0) {
        Log::Error("Loot box: a negative award of stars (" + std::to_string(amount) + ") is refused");
        return;
    }
    // Doubled in 64 bits, so an amount above half of int's range cannot overflow before the cap is
    // applied.
    const int stars = static_cast<int>(std::min<long long>(2LL * amount, LootBoxSaveData::kMaxCount));
    // Called before the progress changes, so the hook receives the count from which the flying
    // stars start.
    if (showStarsAward) showStarsAward(GetCurrentStars(), stars);
    record_.lootBoxUnlockWithStars = std::min(record_.lootBoxUnlockWithStars + stars, LootBoxSaveData::kMaxCount);
    QuendarAnalytics::Of(engine_).ReportEvent(QuendarAnalytics::Event::StarsAward,
                                             {{"stars", std::to_string(stars)}});
    const int perChest = ChestUnlockWithStarsAmount();
    // With 18 stars and an amount of 3, 6 are added: 24 reaches the default 20, leaving 4 and one
    // more chest. An amount of 15 makes 48, which still earns one chest and leaves 28 as progress
    // for the next award.
    if (record_.lootBoxUnlockWithStars >= perChest) {
        record_.lootBoxUnlockWithStars -= perChest;
        record_.lootBoxesToCollect = std::min(record_.lootBoxesToCollect + 1, LootBoxSaveData::kMaxCount);
    }
    Save();
}

int LootBoxData::GetCurrentStars() { return Record().lootBoxUnlockWithStars; }

int LootBoxData::GetNumberOfStarChestsToCollect() { return Record().lootBoxesToCollect; }

void LootBoxData::CollectStarChests() {
    // Copied before the record is zeroed, since the count is still needed for GiveItem.
    const int chests = Record().lootBoxesToCollect;
    record_.lootBoxesToCollect = 0;
    // Written before the chests are given, so the save that gives them also empties the waiting ones.
    WriteRecord();
    InventoryController::Of(engine_).GiveItem(Item::BASIC_LOOT_BOX, chests, true);
    SoundManager::PlaySoundUserInterface(engine_, "Get_a_Star", 1);
    Save();
}

bool LootBoxData::OpenLootBox() { return OpenLootBox(engine_.random()); }

bool LootBoxData::OpenLootBox(platform::Random& random) {
    Load();
    // The real count: the shown one lags or leads while icons fly.
    InventoryController& inventory = InventoryController::Of(engine_);
    if (inventory.GetNumberOfItemInInventory(Item::BASIC_LOOT_BOX) <= 0) return false;
    // The chest is used up before its rewards are drawn and paid, so the saves below hold its use
    // and its rewards together.
    inventory.UseItem(Item::BASIC_LOOT_BOX);
    Log::Info("Open the lootbox");
    LootBox lootBox(engine_, random);
    PayOut(lootBox);
    ShopSaveData::Of(engine_).Save();
    Save();
    QuendarAnalytics::Of(engine_).ReportEvent(QuendarAnalytics::Event::ChestOpen);
    // Comes last, so the screen gets a chest whose rewards and paidAsGems are final.
    if (showOpenedChest) showOpenedChest(lootBox);
    return true;
}

// GiveToUser returns false just for an owned skin, hence the negation: gems, an owned skin, an
// item and stars give false, true, false, false. The flags keep the order of items, so index i
// describes reward i. A star reward re-enters this object through AwardStars, and its Save sees
// holdingSave_.
void LootBoxData::PayOut(LootBox& lootBox) {
    holdingSave_ = true;
    lootBox.paidAsGems.clear();
    for (const LootBoxItem& item : lootBox.items) lootBox.paidAsGems.push_back(!item.GiveToUser(engine_, nullptr, false));
    holdingSave_ = false;
}

int LootBoxData::ChestUnlockWithStarsAmount() const {
    const int stars = RemoteOr(engine_, &RemoteConfig::starsRequiredToUnlockChest, kDefaultChestUnlockWithStarsAmount);
    // A remote value of 0 or less falls back to 20; otherwise AwardStars would find the threshold
    // met at once and hand out a chest for any award, even of 0 stars.
    return stars > 0 ? stars : kDefaultChestUnlockWithStarsAmount;
}

int LootBoxData::StarsForCampaignLevel() const {
    // Returned without a lower bound, unlike the chest threshold, so a remote 0 means no stars for
    // a level.
    return RemoteOr(engine_, &RemoteConfig::starsForFinishingCampaignLevel, kDefaultStarsForCampaignLevel);
}

int LootBoxData::StarsForCompletingCampaign() const {
    return RemoteOr(engine_, &RemoteConfig::starsForFinishingCampaign, kDefaultStarsForCompletingCampaign);
}

int LootBoxData::StarsForEndlessUndeadLevel() const {
    return RemoteOr(engine_, &RemoteConfig::starsForFinishingEndlessUndeadLevel, kDefaultStarsForEndlessUndeadLevel);
}

int LootBoxData::StarsForTournamentLevel() const {
    return RemoteOr(engine_, &RemoteConfig::starsForFinishingTournamentLevel, kDefaultStarsForTournamentLevel);
}

int LootBoxData::StarsForWinningTournament() const {
    return RemoteOr(engine_, &RemoteConfig::starsForFinishingTournament, kDefaultStarsForWinningTournament);
}

}  // namespace quendar

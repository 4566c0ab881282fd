/*
 * Keeps the selected save slot's values in memory, moves them to and from one preference record
 * per slot, and applies wins, upgrade points and finish achievements to them. Load refills the
 * fields from the record, or writes a fresh record when there is none; Save writes the fields
 * back. Other slots are read into a separate CampaignProgress, which leaves the selected values
 * alone. The upgrade queries and the spending of points go through Load, so a level, point or
 * upgrade changed without a Save is lost there.
 */
#include "progress/CampaignData.h"

#include <algorithm>
#include <type_traits>

#include "platform/core/Log.h"
#include "platform/core/Numeric.h"
#include "platform/store/PreferenceStore.h"
#include "platform/store/Preferences.h"
#include "progress/AchievementsData.h"
#include "progress/CampaignRecord.h"
#include "progress/CampaignUpgrades.h"
#include "progress/KeptAside.h"
#include "services/SoundManager.h"

namespace quendar {

using json = platform::json;
using platform::Log;
using Achievement = AchievementsData::AchievementType;

namespace {

// Counts the entries whose flag is true; a level that is in the map but not completed adds
// nothing.
int BonusLevelsDone(const CampaignProgress& p) {
    return static_cast<int>(std::count_if(p.bonusLevelsComplete.begin(), p.bonusLevelsComplete.end(),
                                          [](const auto& entry) { return entry.second; }));
}

// In floats, so that a level read from a damaged record cannot overflow.
float CampaignShare(const CampaignProgress& p) {
    // Level 1 gives 0 and level 12 gives 11/12. The win of level 12 leaves the level at 12, so it
    // does not raise the share.
    return (static_cast<float>(p.level) - 1) / CampaignData::CAMPAIGN_FINISHED_LEVEL;
}

float BonusShare(const CampaignProgress& p) {
    return static_cast<float>(BonusLevelsDone(p)) / CampaignData::NUM_BONUS_LEVELS;
}

// The finish achievement of the difficulty, plain or with every bonus level; none for another value.
std::optional<Achievement> FinishAchievement(CampaignProgress::DIFFICULTY difficulty, bool withEveryBonusLevel) {
    using D = CampaignProgress::DIFFICULTY;
    switch (difficulty) {
        case D::NORMAL: return withEveryBonusLevel ? Achievement::FINISH_NORMAL_100 : Achievement::FINISH_NORMAL;
        case D::HARD: return withEveryBonusLevel ? Achievement::FINISH_HARD_100 : Achievement::FINISH_HARD;
        case D::INSANE: return withEveryBonusLevel ? Achievement::FINISH_INSANE_100 : Achievement::FINISH_INSANE;
    }
    return std::nullopt;
}

}  // namespace

CampaignData& CampaignData::Of(platform::Engine& engine) { return engine.GetOrCreateSystem<CampaignData>(); }

platform::PreferenceStore& CampaignData::Prefs() const { return platform::Preferences(engine_); }

bool CampaignData::DoesACampaignSaveExist() const {
    for (int slot = 0; slot < 3; ++slot)
        if (Prefs().HasKey(SlotKey(slot))) return true;
    return false;
}

// ---- Loading, saving, resetting

void CampaignData::Load() {
    // The template does not depend on the slot, so once loaded it is read again only after a reset
    // has cleared isLoaded_.
    if (!isLoaded_) data_ = CampaignDataTemplate::Load(engine_);
    // These fields start from fixed values on each load, so that nothing another slot or an
    // unsaved change left in them survives; the record is then read over them.
    level = 1;
    campaignMapLevelSelected = 1;
    time = 0;
    upgradePoints = 0;
    hasShownAttackTip = false;
    hasShownDefendTip = false;
    isCampaignFinished = false;
    upgrades.clear();
    if (std::optional<json> record = StoredRecord(saveSlotIndex_)) {
        CampaignRecord::Read(*record, *this, GetSaveSlotFromIndex());
    } else {
        // The leftovers go before the Save, which writes the fields as they stand.
        ForgetPreviousSlot();
        Save();
    }
    isLoaded_ = true;
}

void CampaignData::ForgetPreviousSlot() {
    bonusLevelsComplete.clear();
    totalTime = 0;
    isTrackingTotalPlayTime = false;
    notificationText.clear();
}

const CampaignDataTemplate& CampaignData::GetData() {
    // Tests only whether a load has happened. SetSaveSlot does not clear isLoaded_, so after a
    // change of slot the fields keep the earlier slot's values until Load is called.
    if (!isLoaded_) Load();
    return data_;
}

void CampaignData::Save() {
    platform::PreferenceStore& prefs = Prefs();
    prefs.SetString(GetSaveSlotFromIndex(), CampaignRecord::Write(*this));
    prefs.Save();
}

// Load finds no record after the delete and so writes a fresh one at once, whereas ResetSlot
// leaves the slot without a record.
void CampaignData::Reset() {
    DeleteRecord(saveSlotIndex_);
    ClearSlotValues();
    time = 0;
    Load();
}

void CampaignData::ResetSlot(int slot) {
    DeleteRecord(slot);
    // Another slot's record going must not take the selected slot's progress with it.
    if (slot == saveSlotIndex_) ClearSlotValues();
}

void CampaignData::DeleteSaveSlot(int slot) {
    // The key is tested first, so for an empty slot neither the store nor the values in memory
    // change.
    if (Prefs().HasKey(SlotKey(slot))) ResetSlot(slot);
}

void CampaignData::ClearSlotValues() {
    // Makes the next GetData load the slot and the next Load read the template again.
    isLoaded_ = false;
    level = 1;
    campaignMapLevelSelected = 1;
    upgradePoints = 0;
    upgrades.clear();
    bonusLevelsComplete.clear();
}

void CampaignData::DeleteRecord(int slot) {
    platform::PreferenceStore& prefs = Prefs();
    prefs.DeleteKey(SlotKey(slot));
    prefs.Save();
}

std::optional<json> CampaignData::StoredRecord(int slot) {
    const std::string key = SlotKey(slot);
    if (!Prefs().HasKey(key)) return std::nullopt;
    if (std::optional<json> record = CampaignRecord::Parse(Prefs().GetString(key))) return record;
    KeepAside(key);
    return std::nullopt;
}

// A record that does not parse is moved to a key of its own, so that no save of
// the slot writes over what the player had; the slot then reads as empty.
void CampaignData::KeepAside(const std::string& key) {
    const std::string aside = KeptAside::Keep(Prefs(), key);
    Log::Error("campaign store: the record \"" + key + "\" is not a JSON object; kept aside as \"" + aside +
               "\", the slot starts anew");
}

CampaignProgress CampaignData::StoredProgress(int slot) {
    CampaignProgress progress;
    if (std::optional<json> record = StoredRecord(slot)) CampaignRecord::Read(*record, progress, SlotKey(slot));
    return progress;
}

// ---- Other slots

int CampaignData::GetSaveSlotProgress(int slot) {
    // Reads the one member directly: StoredProgress would give a default level for an empty slot
    // and hide that it is empty.
    std::optional<json> record = StoredRecord(slot);
    return record ? CampaignRecord::WholeMember(*record, "level").value_or(-1) : -1;
}

bool CampaignData::GetSaveSlotIsFinished(int slot) { return StoredProgress(slot).isCampaignFinished; }

float CampaignData::GetSaveSlotTime(int slot) { return StoredProgress(slot).time; }

CampaignData::DIFFICULTY CampaignData::GetSaveSlotDifficulty(int slot) { return StoredProgress(slot).difficulty; }

int CampaignData::BestCampaignProgressOverSaveFiles() {
    // Starts at the value of an empty slot: levels 4 and 9 beside an empty slot give 9, three
    // empty slots give -1.
    int best = -1;
    for (int slot = 0; slot < 3; ++slot) best = std::max(best, GetSaveSlotProgress(slot));
    return best;
}

// ---- Campaign progress

bool CampaignData::NextLevel() {
    // Winning level 5 with the frontier at 5 gives 2 points and opens level 6. A replay below the
    // frontier gives points only once the campaign is finished. A number above 12 is a bonus level
    // and leaves the frontier where it is.
    const int won = campaignMapLevelSelected;
    const int frontier = level;
    Log::Info("Level finished progression check: " + std::to_string(won) + " " + std::to_string(frontier));
    if (won <= CAMPAIGN_FINISHED_LEVEL && won == frontier) {
        AddUpgradePoints(POINTS_PER_WIN);
        // No campaign level follows 12, so the frontier stays there and the false return tells the
        // caller that the campaign is finished. The points were added above, so this Save includes
        // them.
        if (frontier >= CAMPAIGN_FINISHED_LEVEL) {
            level = CAMPAIGN_FINISHED_LEVEL;
            isCampaignFinished = true;
            Save();
            return false;
        }
        level = frontier + 1;
    } else if (won > CAMPAIGN_FINISHED_LEVEL) {
        Log::Info("Just finished a bonus level");
        // Marked before the percentage is taken, so that this win counts: at level 12, five
        // earlier bonus levels and this one give (11 + 6) / 17 = 1.
        bonusLevelsComplete[won] = true;
        if (CompletionPercentage() >= 1) UnlockFinish(true);
        if (isCampaignFinished) AddUpgradePoints(POINTS_PER_WIN);
    } else if (isCampaignFinished) {
        AddUpgradePoints(POINTS_PER_WIN);
    }
    shouldShowBonusUnlocksBecauseJustFinishedALevel = true;
    // Must come before GetUpgradeLevel, which reloads the record and would otherwise undo the new
    // level and points.
    Save();
    // The first sword level comes free when the fourth level opens.
    if (level == 4 && GetUpgradeLevel(CampaignUpgrades::U_RIZUVUREVA_SWORD) == 0) {
        Upgrade(CampaignUpgrades::U_RIZUVUREVA_SWORD);
        // Puts back the point Upgrade has just spent: with 6 points after the third win, Upgrade
        // saves 5 and this makes it 6 again. Upgrade's own save holds the lower number, hence
        // another Save.
        ++upgradePoints;
        Save();
    }
    return true;
}

void CampaignData::AddUpgradePoints(int points) {
    // The sum stops at the limits of int instead of overflowing and is then held to 0 to 99: 98 +
    // 2 gives 99.
    upgradePoints = std::clamp(platform::SaturatingAdd(upgradePoints, points), 0, MAX_UPGRADE_POINTS);
}

bool CampaignData::PreviousLevel() {
    --level;
    return true;
}

std::optional<json> CampaignData::GetRewardWon(int levelWon) const {
    // Ask before NextLevel, which marks the bonus level completed; after that there is no reward.
    if (levelWon <= CAMPAIGN_FINISHED_LEVEL || IsBonusLevelCompleted(levelWon)) return std::nullopt;
    Log::Info("Give rewards for finishing level for first time");
    // Calling an empty std::function throws, so while none is set an empty list stands in and no
    // reward is given.
    const json rewards = levelRewards ? levelRewards() : json::array();
    if (!rewards.is_array() || rewards.empty()) return std::nullopt;
    return rewards.front();
}

bool CampaignData::IsLevelUnlocked(int levelInQuestion, int offset) const {
    // The offset asks about another frontier: at level 7, bonus level 13 is closed with offset 0,
    // but offset 1 makes 8 > 7 and opens it.
    const int frontier = platform::SaturatingAdd(level, offset);
    if (levelInQuestion <= CAMPAIGN_FINISHED_LEVEL) return frontier >= levelInQuestion;
    switch (levelInQuestion) {
        case 13: return frontier > 7;
        case 14: return frontier > 8;
        case 15: return frontier > 10;
        // Every number above 15 opens when the frontier reaches 12.
        default: return frontier > 11;
    }
}

bool CampaignData::IsBonusLevelCompleted(int bonusLevel) const {
    auto it = bonusLevelsComplete.find(bonusLevel);
    return it != bonusLevelsComplete.end() && it->second;
}

float CampaignData::CompletionPercentage() const {
    // The levels below a frontier of 12 make 11 and the bonus levels 6, together 17, hence the
    // divisor 18 - 1. The win of level 12 itself is not counted.
    return (static_cast<float>(level) - 1 + static_cast<float>(BonusLevelsDone(*this))) / (NUM_LEVELS_TOTAL - 1);
}

float CampaignData::CompletionPercentageCampaign() const { return CampaignShare(*this); }

float CampaignData::CompletionPercentageBonus() const { return BonusShare(*this); }

float CampaignData::CompletionPercentageCampaign(int slot) { return CampaignShare(StoredProgress(slot)); }

float CampaignData::CompletionPercentageBonus(int slot) { return BonusShare(StoredProgress(slot)); }

bool CampaignData::HasUnitUnlocksToShow() const {
    // These are the levels with a case in UnitUnlocksToQueue; keep the two in step, or this answer
    // no longer matches the list.
    return level == 2 || level == 4 || level == 5 || level == 7 || level == 10;
}

std::vector<CampaignData::UnitUnlock> CampaignData::UnitUnlocksToQueue() const {
    Log::Info("Show unlock: " + std::to_string(level));
    switch (level) {
        case 2: return {UnitUnlock::ARCHER, UnitUnlock::CASTLE_ARCHER};
        case 4: return {UnitUnlock::RIZUVUREVA};
        case 5: return {UnitUnlock::ZIVIZUVU};
        case 7: return {UnitUnlock::DUROZOVO};
        case 10: return {UnitUnlock::GIANT};
        default: return {};
    }
}

// ---- Upgrades

int CampaignData::LevelOf(const std::string& key) const {
    // Looks in memory without a reload, so Upgrade can use it after its own load.
    auto it = upgrades.find(key);
    return it == upgrades.end() ? 0 : it->second;
}

int CampaignData::GetUpgradeLevel(const std::string& key) {
    // The reload drops a level set by SetUpgradeLevel that has not been saved.
    Load();
    return LevelOf(key);
}

int CampaignData::GetUpgradeMaxLevel(const std::string& key) {
    Load();
    return CampaignUpgrades::MaxLevel(key);
}

std::string CampaignData::GetUpgradeTitle(const std::string& key) {
    Load();
    // Until the fourth level the player's swordsmen are clubmen.
    if (key == CampaignUpgrades::U_RIZUVUREVA_SPEED && IsInCampaignMode() && level <= 2) {
        Log::Info(key);
        return "Clubman Helmet";
    }
    return CampaignUpgrades::Title(key);
}

std::string CampaignData::GetUpgradeDescription(const std::string& key) {
    Load();
    return CampaignUpgrades::Description(key);
}

bool CampaignData::LoadWithPointToSpend() {
    // Without a point in memory nothing is reloaded, even if the record holds points.
    if (upgradePoints <= 0) return false;
    Load();
    // The record may hold fewer points than memory did; never spend below none.
    return upgradePoints > 0;
}

int CampaignData::Upgrade(const std::string& key) {
    if (!LoadWithPointToSpend()) {
        PlaySound("Error");
        return 0;
    }
    const int current = LevelOf(key);
    const int max = CampaignUpgrades::MaxLevel(key);
    // At level 2 of 3 next is 3 and a point is spent; at 3 of 3 next stays 3, the point is kept
    // and the error sound plays.
    const int next = current < max ? current + 1 : max;
    if (current < next) {
        upgrades[key] = next;
        --upgradePoints;
        PlaySound(next == max ? "ArmoryUpgradeMax" : "ArmoryUpgrade");
    } else {
        PlaySound("Error");
    }
    Save();
    return next;
}

bool CampaignData::SpendUpgradePoint() {
    if (!LoadWithPointToSpend()) return false;
    --upgradePoints;
    Save();
    return true;
}

void CampaignData::PlaySound(const char* sound) { SoundManager::PlaySoundUserInterface(engine_, sound, 1); }

// ---- Difficulty and campaign end

// Plain English names, never translated: they are also part of stored keys (mission gifts).
std::string CampaignData::DifficultyToString(DIFFICULTY value) {
    switch (value) {
        case DIFFICULTY::NORMAL: return "Normal";
        case DIFFICULTY::HARD: return "Hard";
        case DIFFICULTY::INSANE: return "Insane";
    }
    return "";
}

CampaignData::DifficultyModifiers CampaignData::GetDifficultyModifier() {
    // GetData is evaluated before the arguments, so when it has to load the slot, the difficulty
    // is read after that load.
    return GetData().For(difficulty, IsInTournamentMode());
}

void CampaignData::ReportCampaignCompleteAnalyticsAndLeaderboards() {
    CampaignCompleteAchievements();
    // Twelve first wins at 2 points each make 24, so equality means that none is spent; the free
    // sword level gives its point back and does not spoil the count. Bonus wins after the finish
    // add points, so the report must come before them.
    if (upgradePoints == CAMPAIGN_FINISHED_LEVEL * POINTS_PER_WIN)
        AchievementsData::Of(engine_).Unlock(Achievement::DONT_NEED_NO_UPGRADES);
    // The finish-time score and the CampaignFinish events go out only through
    // the games platform service while the player is signed in; the game has
    // no such service, so the report ends with the achievements.
}

void CampaignData::CampaignCompleteAchievements() { UnlockFinish(false); }

void CampaignData::UnlockFinish(bool withEveryBonusLevel) {
    // A difficulty outside the three has no achievement, and nothing is unlocked.
    if (std::optional<Achievement> achievement = FinishAchievement(difficulty, withEveryBonusLevel))
        AchievementsData::Of(engine_).Unlock(*achievement);
}

}  // namespace quendar

#pragma once
// The progress store of the selected save slot. Slots 0-2 are the campaign,
// 3 the game-loop scenario's campaign (apart from the player's), 10 the
// tournament, 11 Endless Undead, 12 the missions: the selected slot also
// tells every screen which mode is played. The selected slot's values live
// here (the CampaignProgress fields) and are saved as one record under
// "campaign" + slot in the engine's preference store (docs/progress.md).
//
// The upgrade queries reload the selected slot's record first, so a caller
// that changes the fields saves them before it asks one.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/Settings.h"
#include "progress/CampaignDataTemplate.h"
#include "progress/CampaignProgress.h"

namespace platform {
class PreferenceStore;
}

namespace quendar {

class CampaignData final : public platform::EngineSystem, public CampaignProgress {
public:
    using DifficultyModifiers = quendar::DifficultyModifiers;
    // The unit-unlocked pop-ups a reached level brings, in the order they show.
    enum class UnitUnlock { ARCHER, CASTLE_ARCHER, RIZUVUREVA, ZIVIZUVU, DUROZOVO, GIANT };

    // The campaign slot a test-lab game-loop scenario plays in, none of the player's three.
    static constexpr int GAME_LOOP_SAVE_SLOT = 3;
    static constexpr int TOURNAMENT_SAVE_SLOT = 10;
    static constexpr int ENDLESS_UNDEAD_SAVE_SLOT = 11;
    static constexpr int SAGA_SAVE_SLOT = 12;
    static constexpr int CAMPAIGN_FINISHED_LEVEL = 12;
    static constexpr int NUM_BONUS_LEVELS = 6;
    static constexpr int NUM_LEVELS_TOTAL = CAMPAIGN_FINISHED_LEVEL + NUM_BONUS_LEVELS;
    static constexpr int MAX_UPGRADE_POINTS = 99;
    static constexpr int POINTS_PER_WIN = 2;

    explicit CampaignData(platform::Engine& engine) : engine_(engine) {}
    // The engine's progress store.
    static CampaignData& Of(platform::Engine& engine);

    // ---- Slot and mode
    // Selects the slot without loading it; a different slot counts as a new selection.
    void SetSaveSlot(int slot) {
        if (slot != saveSlotIndex_) ++slotSelections_;
        saveSlotIndex_ = slot;
    }
    int SaveSlot() const { return saveSlotIndex_; }
    // How many times another slot was selected: the campaign map draws its trail
    // from the start after a change (progress cannot call the map, above it).
    int SlotSelections() const { return slotSelections_; }
    bool IsInCampaignMode() const { return !IsInTournamentMode() && !IsInEndlessUndeadMode() && !IsInSagaMode(); }
    bool IsInTournamentMode() const { return saveSlotIndex_ == TOURNAMENT_SAVE_SLOT; }
    bool IsInEndlessUndeadMode() const { return saveSlotIndex_ == ENDLESS_UNDEAD_SAVE_SLOT; }
    bool IsInSagaMode() const { return saveSlotIndex_ == SAGA_SAVE_SLOT; }
    // Whether any of the three campaign slots has a record.
    bool DoesACampaignSaveExist() const;
    // The selected slot's preference key.
    std::string GetSaveSlotFromIndex() const { return SlotKey(saveSlotIndex_); }
    // "campaign" + the slot number.
    static std::string SlotKey(int slot) { return "campaign" + std::to_string(slot); }

    // ---- Loading, saving, resetting
    // Reads the selected slot's record; an empty slot starts anew and gets its record at once.
    void Load();
    // Whether a slot was loaded since the engine started or the selected slot was last reset.
    bool IsLoaded() const { return isLoaded_; }
    // The difficulty template, loading the selected slot first when none is loaded.
    const CampaignDataTemplate& GetData();
    // Writes the selected slot's record and flushes the store.
    void Save();
    // Empties the selected slot and writes its fresh record.
    void Reset();
    // Deletes the slot's record; the values in memory start anew only when it is the selected slot.
    void ResetSlot(int slot);
    // ResetSlot for a slot that has a record; nothing otherwise.
    void DeleteSaveSlot(int slot);

    // ---- Other slots, read from their records without selecting them
    // Its level; -1 when it has no record or the record no level.
    int GetSaveSlotProgress(int slot);
    // Whether its campaign is finished; false without a record.
    bool GetSaveSlotIsFinished(int slot);
    // Its finish time in seconds; 0 without a record.
    float GetSaveSlotTime(int slot);
    // Its difficulty; NORMAL without a record.
    DIFFICULTY GetSaveSlotDifficulty(int slot);
    // The highest level of the three campaign slots; -1 when none has a record.
    int BestCampaignProgressOverSaveFiles();

    // ---- Campaign progress
    // Applies the won campaign battle campaignMapLevelSelected and saves; false
    // exactly when it was level 12 at the frontier, which finishes the campaign.
    bool NextLevel();
    // One level back, not saved (a key shortcut of the campaign map); always true.
    bool PreviousLevel();
    // The first reward of the live level when a bonus level is won for the first time; none otherwise.
    std::optional<platform::json> GetRewardWon(int levelWon) const;
    // Whether the level may be played with the frontier at level + offset.
    bool IsLevelUnlocked(int levelInQuestion, int offset) const;
    // Whether the bonus level is marked completed.
    bool IsBonusLevelCompleted(int bonusLevel) const;
    // Campaign and bonus levels done, 0 to 1, of the loaded slot.
    float CompletionPercentage() const;
    // Campaign levels done, 0 to 1 (11/12 at most), of the loaded slot.
    float CompletionPercentageCampaign() const;
    // Bonus levels done, 0 to 1, of the loaded slot.
    float CompletionPercentageBonus() const;
    // The same ratios of another slot's record; the selection and the loaded values stay.
    float CompletionPercentageCampaign(int slot);
    float CompletionPercentageBonus(int slot);
    // The map has announced what the last win unlocked.
    void HasShownBonusUnlocks() { shouldShowBonusUnlocksBecauseJustFinishedALevel = false; }
    // Whether the level reached brings unit-unlocked pop-ups.
    bool HasUnitUnlocksToShow() const;
    // The pop-ups the level reached brings, for the HUD to queue (logged).
    std::vector<UnitUnlock> UnitUnlocksToQueue() const;

    // ---- Upgrades (each reloads the selected slot first)
    // The level bought; 0 for a key never bought.
    int GetUpgradeLevel(const std::string& key);
    // 4 for "rizuvureva_sword", 3 for any other key.
    int GetUpgradeMaxLevel(const std::string& key);
    // The title term; "Clubman Helmet" for the helmet in a campaign slot up to level 2.
    std::string GetUpgradeTitle(const std::string& key);
    // The description term; empty text for an unknown key.
    std::string GetUpgradeDescription(const std::string& key);
    // Spends a point on the key's next level and saves; the key's level after, 0 without a point.
    int Upgrade(const std::string& key);
    // Takes one point and saves; false without a point.
    bool SpendUpgradePoint();
    // Sets a level in memory (the armory's Endless Undead barricade); Save keeps it.
    void SetUpgradeLevel(const std::string& key, int upgradeLevel) { upgrades[key] = upgradeLevel; }

    // ---- Difficulty and campaign end
    // "Normal", "Hard" or "Insane" (untranslated: also part of stored keys); empty text for another value.
    static std::string DifficultyToString(DIFFICULTY value);
    // The computer team's multipliers for the slot's mode and difficulty.
    DifficultyModifiers GetDifficultyModifier();
    // The win of level 12 has finished the campaign: its achievements.
    void ReportCampaignCompleteAnalyticsAndLeaderboards();
    // Unlocks the finish achievement of the difficulty.
    void CampaignCompleteAchievements();

    // In memory only: a campaign battle was just won, so the map may announce a bonus level.
    bool shouldShowBonusUnlocksBecauseJustFinishedALevel = false;
    // Set by the live level (progress sits below the battle): its reward list. None between levels.
    std::function<platform::json()> levelRewards;

private:
    platform::PreferenceStore& Prefs() const;
    // The slot's record; nullopt without one. A record that does not parse is kept aside first.
    std::optional<platform::json> StoredRecord(int slot);
    // The slot's values as its record holds them (the defaults without one).
    CampaignProgress StoredProgress(int slot);
    void KeepAside(const std::string& key);
    void DeleteRecord(int slot);
    // The values every reset starts the selected slot from.
    void ClearSlotValues();
    // What a slot left in memory that a fresh record must not inherit.
    void ForgetPreviousSlot();
    void AddUpgradePoints(int points);
    int LevelOf(const std::string& key) const;
    // A point in memory and in the reloaded record: the condition for spending one.
    bool LoadWithPointToSpend();
    void PlaySound(const char* sound);
    void UnlockFinish(bool withEveryBonusLevel);

    platform::Engine& engine_;
    int saveSlotIndex_ = 0;
    int slotSelections_ = 0;
    bool isLoaded_ = false;
    CampaignDataTemplate data_;
};

}  // namespace quendar

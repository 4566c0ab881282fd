#pragma once
// The progress store of the active save slot, as far as the battle reads and
// writes it: slots 0-2 are the campaign, 10 the tournament, 11 Endless Undead,
// 12 the missions. The record lives here in memory and is written to the
// preference store under "campaign" + slot by Save.
#include <map>
#include <string>

namespace platform {
class PreferenceStore;
}

namespace quendar {

class CampaignData {
public:
    enum class DIFFICULTY { NORMAL = 0, HARD = 1, INSANE = 2 };
    // The computer team's multipliers for one difficulty.
    struct DifficultyModifiers {
        float health = 1;
        float damage = 1;
        float unitCost = 1;
        int extraMiners = 0;
    };

    static constexpr int TOURNAMENT_SLOT = 10;
    static constexpr int ENDLESS_UNDEAD_SLOT = 11;
    static constexpr int SAGA_SLOT = 12;
    static constexpr int CAMPAIGN_FINISHED_LEVEL = 12;

    // A fresh record in the given slot (tests and the runner start from here).
    static void Reset(int slot = 0);
    static int SaveSlot() { return saveSlot; }

    static bool IsInTournamentMode() { return saveSlot == TOURNAMENT_SLOT; }
    static bool IsInSagaMode() { return saveSlot == SAGA_SLOT; }
    static bool IsInEndlessUndeadMode() { return saveSlot == ENDLESS_UNDEAD_SLOT; }

    // The level bought for the upgrade key; 0 for a key never bought.
    static int GetUpgradeLevel(const std::string& key);
    static void SetUpgradeLevel(const std::string& key, int level);
    static DifficultyModifiers GetDifficultyModifier();
    static void SetDifficultyModifier(DIFFICULTY forDifficulty, DifficultyModifiers modifiers);
    // The translated "Normal", "Hard" or "Insane".
    static std::string DifficultyToString(DIFFICULTY value);
    static const char* DifficultyName(DIFFICULTY value);

    static void Save(platform::PreferenceStore& prefs);
    // After a campaign win: advances the campaign; false exactly when the last
    // campaign level has just been finished (the campaign becomes finished).
    static bool NextLevel(platform::PreferenceStore& prefs);
    static void ReportCampaignCompleteAnalyticsAndLeaderboards();

    static DIFFICULTY difficulty;
    static bool isCampaignFinished;
    static bool hasShownAttackTip;
    static bool hasShownDefendTip;
    static int level;
    static int campaignMapLevelSelected;
    static float time;
    static float totalTime;
    static int upgradePoints;

private:
    static int saveSlot;
    static std::map<std::string, int> upgrades;
    static std::map<DIFFICULTY, DifficultyModifiers> modifiers;
};

}  // namespace quendar

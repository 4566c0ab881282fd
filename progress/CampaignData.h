#pragma once
// The progress store of the active save slot, as far as the battle reads and
// writes it: slots 0-2 are the campaign, 10 the tournament, 11 Endless Undead,
// 12 the missions. The record lives here in memory and is written to the
// preference store under "campaign" + slot by Save.
#include <map>
#include <string>

#include "platform/core/Engine.h"

namespace platform {
class PreferenceStore;
}

namespace quendar {

class CampaignData final : public platform::EngineSystem {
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

    explicit CampaignData(platform::Engine&) {}
    // The engine's record of the active save slot.
    static CampaignData& Of(platform::Engine& engine);

    // A fresh record in the given slot (tests and the runner start from here).
    void Reset(int slot = 0);
    int SaveSlot() const { return saveSlot; }

    bool IsInTournamentMode() const { return saveSlot == TOURNAMENT_SLOT; }
    bool IsInSagaMode() const { return saveSlot == SAGA_SLOT; }
    bool IsInEndlessUndeadMode() const { return saveSlot == ENDLESS_UNDEAD_SLOT; }

    // The level bought for the upgrade key; 0 for a key never bought.
    int GetUpgradeLevel(const std::string& key) const;
    void SetUpgradeLevel(const std::string& key, int level);
    DifficultyModifiers GetDifficultyModifier() const;
    void SetDifficultyModifier(DIFFICULTY forDifficulty, DifficultyModifiers modifiers);
    // The translated "Normal", "Hard" or "Insane".
    static std::string DifficultyToString(DIFFICULTY value);
    static const char* DifficultyName(DIFFICULTY value);

    void Save(platform::PreferenceStore& prefs);
    // After a campaign win: advances the campaign; false exactly when the last
    // campaign level has just been finished (the campaign becomes finished).
    bool NextLevel(platform::PreferenceStore& prefs);
    static void ReportCampaignCompleteAnalyticsAndLeaderboards();

    DIFFICULTY difficulty = DIFFICULTY::NORMAL;
    bool isCampaignFinished = false;
    bool hasShownAttackTip = false;
    bool hasShownDefendTip = false;
    int level = 1;
    int campaignMapLevelSelected = 1;
    float time = 0;
    float totalTime = 0;
    int upgradePoints = 0;

private:
    int saveSlot = 0;
    std::map<std::string, int> upgrades;
    std::map<DIFFICULTY, DifficultyModifiers> modifiers;
};

}  // namespace quendar

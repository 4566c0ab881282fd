#include "progress/CampaignData.h"

#include "platform/core/EnumSetting.h"
#include "platform/core/Json.h"
#include "platform/store/PreferenceStore.h"
#include "services/Localization.h"

namespace quendar {

CampaignData& CampaignData::Of(platform::Engine& engine) { return engine.GetOrCreateSystem<CampaignData>(); }

void CampaignData::Reset(int slot) {
    saveSlot = slot;
    difficulty = DIFFICULTY::NORMAL;
    isCampaignFinished = false;
    hasShownAttackTip = false;
    hasShownDefendTip = false;
    level = 1;
    campaignMapLevelSelected = 1;
    time = 0;
    totalTime = 0;
    upgradePoints = 0;
    upgrades.clear();
    modifiers.clear();
}

int CampaignData::GetUpgradeLevel(const std::string& key) const {
    auto it = upgrades.find(key);
    return it == upgrades.end() ? 0 : it->second;
}

void CampaignData::SetUpgradeLevel(const std::string& key, int value) { upgrades[key] = value; }

CampaignData::DifficultyModifiers CampaignData::GetDifficultyModifier() const {
    auto it = modifiers.find(difficulty);
    return it == modifiers.end() ? DifficultyModifiers{} : it->second;
}

void CampaignData::SetDifficultyModifier(DIFFICULTY forDifficulty, DifficultyModifiers value) {
    modifiers[forDifficulty] = value;
}

namespace {
const platform::EnumNames<CampaignData::DIFFICULTY> kDifficultyNames = {
    {CampaignData::DIFFICULTY::NORMAL, "Normal"},
    {CampaignData::DIFFICULTY::HARD, "Hard"},
    {CampaignData::DIFFICULTY::INSANE, "Insane"},
};
}  // namespace

const char* CampaignData::DifficultyName(DIFFICULTY value) {
    return platform::EnumName(value, kDifficultyNames, "Normal");
}

std::string CampaignData::DifficultyToString(DIFFICULTY value) { return Localization::Localize(DifficultyName(value)); }

void CampaignData::Save(platform::PreferenceStore& prefs) {
    nlohmann::ordered_json record = {
        {"level", level},
        {"difficulty", static_cast<int>(difficulty)},
        {"isCampaignFinished", isCampaignFinished},
        {"hasShownAttackTip", hasShownAttackTip},
        {"hasShownDefendTip", hasShownDefendTip},
        {"campaignMapLevelSelected", campaignMapLevelSelected},
        {"time", time},
        {"totalTime", totalTime},
        {"upgradePoints", upgradePoints},
        {"upgrades", upgrades},
    };
    prefs.SetString("campaign" + std::to_string(saveSlot), platform::Json::Dump(record));
    prefs.Save();
}

bool CampaignData::NextLevel(platform::PreferenceStore& prefs) {
    const bool finishesCampaign = !isCampaignFinished && level >= CAMPAIGN_FINISHED_LEVEL;
    if (finishesCampaign)
        isCampaignFinished = true;
    else if (level < CAMPAIGN_FINISHED_LEVEL)
        ++level;
    Save(prefs);
    return !finishesCampaign;
}

void CampaignData::ReportCampaignCompleteAnalyticsAndLeaderboards() {}

}  // namespace quendar

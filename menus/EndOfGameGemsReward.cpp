/*
 * Pays the gems for a finished campaign after a short delay, unless a stored flag says that this
 * difficulty was already paid. Start makes that check and schedules the payment; DelayedGemReward
 * gives the gems and then sets the flag. Amount and flag both depend on the current campaign's
 * difficulty, and the counter is redrawn each frame.
 */
#include "menus/EndOfGameGemsReward.h"

#include "battle/HudText.h"
#include "menus/MenuLinks.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/store/PreferenceStore.h"
#include "platform/store/Preferences.h"
#include "store/GemController.h"
#include "store/ShopPresenter.h"

namespace quendar {

// Invoke in Start finds the method by this name, so the two strings must match.
EndOfGameGemsReward::EndOfGameGemsReward() { RegisterMethod("DelayedGemReward", [this] { DelayedGemReward(); }); }

void EndOfGameGemsReward::VisitSettings(platform::SettingsVisitor& s) { s("gemsDisplayText", gemsDisplayText); }

void EndOfGameGemsReward::Start() {
    ShowGems();
    const std::string key = PaidKey(CampaignData::Of(engine()).difficulty);
    // A missing preference reads as 0, which means not yet paid.
    if (platform::Preferences(engine()).GetInt(key, 0) != 0) {
        // Switches the whole object off, and the return keeps the payment from being scheduled.
        gameObject().SetActive(false);
        return;
    }
    Invoke("DelayedGemReward", kRewardDelay);
}

// Redrawn each frame because the displayed amount can change while the screen is open, for
// instance once the reward is paid.
void EndOfGameGemsReward::Update() { ShowGems(); }

void EndOfGameGemsReward::ShowGems() {
    HudText::Set(MenuLinks::Find(gameObject(), gemsDisplayText),
                 std::to_string(ShopPresenter::Of(engine()).GemsToDisplay()));
}

void EndOfGameGemsReward::DelayedGemReward() {
    // Read once and used for both the amount and the key, so the flag set is that of the
    // difficulty paid.
    const CampaignData::DIFFICULTY difficulty = CampaignData::Of(engine()).difficulty;
    GemController::Of(engine()).GiveGems(RewardFor(difficulty), true, "Gems", nullptr);
    platform::PreferenceStore& prefs = platform::Preferences(engine());
    prefs.SetInt(PaidKey(difficulty), 1);
    prefs.Save();
}

int EndOfGameGemsReward::RewardFor(CampaignData::DIFFICULTY difficulty) {
    switch (difficulty) {
        case CampaignData::DIFFICULTY::NORMAL: return 1000;
        case CampaignData::DIFFICULTY::HARD: return 2000;
        case CampaignData::DIFFICULTY::INSANE: return 3000;
    }
    // Reached only by a value outside the three named ones, which earns nothing.
    return 0;
}

// HARD gives "FinishedCampaignGemRewardHARD". These strings are stored on the player's device:
// changing one would make a difficulty already paid count as unpaid.
std::string EndOfGameGemsReward::PaidKey(CampaignData::DIFFICULTY difficulty) {
    switch (difficulty) {
        case CampaignData::DIFFICULTY::NORMAL: return std::string(kPaidKeyPrefix) + "NORMAL";
        case CampaignData::DIFFICULTY::HARD: return std::string(kPaidKeyPrefix) + "HARD";
        case CampaignData::DIFFICULTY::INSANE: return std::string(kPaidKeyPrefix) + "INSANE";
    }
    return kPaidKeyPrefix;
}

}  // namespace quendar

#pragma once
// The Endless Undead screens on the headless game: run values put in the
// preferences, the screens entered by scene name (see MenuFixture).
#include <string>

#include "platform/core/GameObject.h"
#include "platform/store/PreferenceStore.h"
#include "platform/store/Preferences.h"
#include "progress/CampaignData.h"
#include "tests/menus/MenuFixture.h"

namespace quendar::testing {

class EndlessUndeadFixture : public MenuFixture {
protected:
    platform::PreferenceStore& prefs() { return platform::Preferences(*engine); }

    // A run under way on night (from 0), at a difficulty, with upgrade points left in its slot.
    void StoreRun(int day, CampaignData::DIFFICULTY difficulty = CampaignData::DIFFICULTY::NORMAL, int points = 0) {
        prefs().SetInt("endlessUndead_currentDay", day);
        prefs().SetInt("endlessUndead_difficulty", static_cast<int>(difficulty));
        CampaignData& campaign = CampaignData::Of(*engine);
        campaign.SetSaveSlot(CampaignData::ENDLESS_UNDEAD_SAVE_SLOT);
        campaign.Load();
        campaign.upgradePoints = points;
        campaign.Save();
        campaign.SetSaveSlot(0);
        campaign.Load();
    }
    void SeenIntro() { prefs().SetInt("hasSeenEndlessUndeadIntroBefore", 1); }

};

}  // namespace quendar::testing

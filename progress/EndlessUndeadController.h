#pragma once
// The Endless Undead run: its end and a fresh start.
#include "progress/CampaignData.h"

namespace platform {
class PreferenceStore;
}

namespace quendar {

class EndlessUndeadController {
public:
    // Reports the nights survived of the run that is over.
    static void Finish(platform::PreferenceStore& prefs);
    // Clears the run values and readies slot 11 for a new run.
    static void StartNewEndlessUndeadCampaign(platform::PreferenceStore& prefs, CampaignData::DIFFICULTY difficulty);

    static int runsFinished;  // since the program started
};

}  // namespace quendar

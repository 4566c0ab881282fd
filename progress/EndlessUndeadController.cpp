#include "progress/EndlessUndeadController.h"

#include "platform/store/PreferenceStore.h"

namespace quendar {

EndlessUndeadController& EndlessUndeadController::Of(platform::Engine& engine) { return engine.GetOrCreateSystem<EndlessUndeadController>(); }

void EndlessUndeadController::Finish(platform::PreferenceStore& prefs) { ++runsFinished; }

void EndlessUndeadController::StartNewEndlessUndeadCampaign(platform::PreferenceStore& prefs,
                                                             CampaignData::DIFFICULTY difficulty) {
    for (const char* key : {"endlessUndead_units", "endlessUndead_currentDay", "endlessUndead_gold",
                            "endlessUndead_zombiesKilled", "endlessUndead_unitsSeen"})
        prefs.DeleteKey(key);
    prefs.SetInt("endlessUndead_difficulty", static_cast<int>(difficulty));
    prefs.Save();
}

}  // namespace quendar

#pragma once
// The Endless Undead run: its end and a fresh start.
#include "progress/CampaignData.h"

namespace platform {
class PreferenceStore;
}

#include "platform/core/Engine.h"

namespace quendar {

class EndlessUndeadController final : public platform::EngineSystem {
public:
    explicit EndlessUndeadController(platform::Engine&) {}
    // The engine's Endless Undead runs.
    static EndlessUndeadController& Of(platform::Engine& engine);
    // Reports the nights survived of the run that is over.
    void Finish(platform::PreferenceStore& prefs);
    // Clears the run values and readies slot 11 for a new run.
    static void StartNewEndlessUndeadCampaign(platform::PreferenceStore& prefs, CampaignData::DIFFICULTY difficulty);

    int runsFinished = 0;  // since the engine started
};

}  // namespace quendar

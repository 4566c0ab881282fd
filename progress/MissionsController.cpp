#include "progress/MissionsController.h"

#include "platform/store/PreferenceStore.h"
#include "platform/store/Preferences.h"
#include "services/DevMode.h"

namespace quendar {

MissionsController& MissionsController::Of(platform::Engine& engine) { return engine.GetOrCreateSystem<MissionsController>(); }

LevelCompletedReturnData MissionsController::LevelCompleted() {
    ++completedCount;
    return {};
}

// One preference per mission and difficulty, so a gift survives every later play.
std::string MissionsController::GiftKey() const {
    return "missionGift_" + std::to_string(currentLevel) + "_" + CampaignData::DifficultyToString(currentDifficulty);
}

bool MissionsController::GetMissionGiftGiven() const { return platform::Preferences(engine_).GetInt(GiftKey()) == 1; }

void MissionsController::SetMissionGiftGiven() {
    platform::PreferenceStore& store = platform::Preferences(engine_);
    if (store.GetInt(GiftKey()) == 1) return;
    store.SetInt(GiftKey(), 1);
    store.Save();
}

bool MissionsController::IsLocked(platform::Engine& engine) {
    if (DevMode::IsInDevMode(engine)) return false;
    platform::PreferenceStore& store = platform::Preferences(engine);
    if (!store.HasKey(kUnlockedKey)) {
        store.SetInt(kUnlockedKey, 1);
        store.Save();
    }
    return false;
}

}  // namespace quendar

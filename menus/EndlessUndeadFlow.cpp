/*
 * Stateless helpers for the Endless Undead screens; the scene changes run as a routine on the
 * calling component, since this class has no instances.
 */
#include "menus/EndlessUndeadFlow.h"

#include "battle/LoadingScreen.h"
#include "levels/LevelLoader.h"
#include "platform/core/Component.h"
#include "platform/store/PreferenceStore.h"
#include "platform/store/Preferences.h"
#include "progress/CampaignData.h"
#include "progress/EndlessUndeadController.h"
#include "services/GamesService.h"
#include "services/GooglePlayManager.h"

namespace quendar {

void EndlessUndeadFlow::Load(platform::Component& caller, const std::string& scene, bool showMinerLoading) {
    caller.StartCoroutine(LoadingScreen::LoadScene(caller.engine(), scene, showMinerLoading, kMinimumLoadingTime));
}

void EndlessUndeadFlow::EnterNight(platform::Component& caller) {
    // With 2 points left this goes to the armory and returns before a level is set; with 0 it goes
    // on to the battle.
    if (CampaignData::Of(caller.engine()).upgradePoints > 0) return Load(caller, "Armory");
    // Must come before the load, as the "Game" scene is the same for every level.
    LevelLoader::SetLevelToLoad(caller.engine(), kLevel);
    Load(caller, "Game", true);
}

bool EndlessUndeadFlow::HasSeenIntro(platform::Engine& engine) {
    // A key never written reads as 0, so a new installation counts as not having seen the intro.
    return platform::Preferences(engine).GetInt(kSeenIntroKey, 0) != 0;
}

void EndlessUndeadFlow::ShowLeaderboard(platform::Engine& engine) {
    // When social features cannot be used, the call does nothing.
    if (GooglePlayManager::CanUseSocialFeatures(engine))
        GamesService::Of(engine).ShowLeaderboardUI(EndlessUndeadController::Of(engine).Leaderboards().normal,
                                                   GamesService::TimeSpan::Daily);
}

}  // namespace quendar

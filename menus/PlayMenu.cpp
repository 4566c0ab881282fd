/*
 * Routes the mode buttons to their scenes, with a detour for players who should try the campaign
 * first. The campaign button loads its scene directly; the other modes pass their transition to
 * AsTheGuideSays, which runs it at once or hands it to the confirmation dialog. Analytics for
 * those modes are reported in the transition, so a press that ends in a cancel reports no event
 * there.
 */
#include "menus/PlayMenu.h"

#include "menus/AreYouSurePlayCampaignFirst.h"
#include "menus/EndlessUndeadFlow.h"
#include "menus/MainMenu.h"
#include "menus/MenuLinks.h"
#include "menus/MenuScenes.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/store/PreferenceStore.h"
#include "platform/store/Preferences.h"
#include "progress/CampaignData.h"
#include "progress/MissionsController.h"
#include "services/QuendarAnalytics.h"

namespace quendar {

namespace {
void Report(platform::Engine& engine, QuendarAnalytics::Event event) { QuendarAnalytics::Of(engine).ReportEvent(event); }
}  // namespace

void PlayMenu::VisitSettings(platform::SettingsVisitor& s) {
    s("areYouSurePlayCampaignFirst", areYouSurePlayCampaignFirst);
    s("stuffToEnableIfTheyShouldPlayClassicCampaign", stuffToEnableIfTheyShouldPlayClassicCampaign);
    s("stuffToDisableIfTheyShouldPlayClassicCampaign", stuffToDisableIfTheyShouldPlayClassicCampaign);
    s("buttons", buttons);
}

void PlayMenu::Start() {
    MenuLinks::BindButtons(gameObject(), buttons,
                           {{"PlayButton", [this] { PlayButton(); }},
                            {"SagaButton", [this] { SagaButton(); }},
                            {"EndlessUndeadButton", [this] { EndlessUndeadButton(); }},
                            {"PlayTournamentButton", [this] { PlayTournamentButton(); }},
                            {"CancelAreYouSure", [this] { CancelAreYouSure(); }}});
    // The confirmation starts hidden, whatever state the scene left it in.
    MenuLinks::SetActive(gameObject(), areYouSurePlayCampaignFirst, false);
    // The two lists are set once, here, and get opposite states. AsTheGuideSays asks the question
    // again at each press.
    const bool guide = ShouldGuideUsersToTheClassicCampaign();
    for (platform::GameObject* object : MenuLinks::FindAll(gameObject(), stuffToEnableIfTheyShouldPlayClassicCampaign))
        object->SetActive(guide);
    for (platform::GameObject* object : MenuLinks::FindAll(gameObject(), stuffToDisableIfTheyShouldPlayClassicCampaign))
        object->SetActive(!guide);
}

bool PlayMenu::ShouldGuideUsersToTheClassicCampaign() {
    // Both conditions must hold: 3 runs and no save is guided, while 4 runs, or 1 run with a save,
    // is not. A missing run count reads as 0, a new player.
    return platform::Preferences(engine()).GetInt(MainMenu::kTimesOpenedKey, 0) < kRunsOfNewPlayer &&
           !CampaignData::Of(engine()).DoesACampaignSaveExist();
}

void PlayMenu::AsTheGuideSays(void (PlayMenu::*transition)()) {
    platform::GameObject* dialogObject = MenuLinks::Find(gameObject(), areYouSurePlayCampaignFirst);
    auto* dialog = dialogObject ? dialogObject->GetComponent<AreYouSurePlayCampaignFirst>() : nullptr;
    // Without a dialog to ask, the mode opens directly, so a wrong path in the settings cannot
    // block the button.
    if (!ShouldGuideUsersToTheClassicCampaign() || !dialog) return (this->*transition)();
    // The pointer to the transition is captured by value, since the dialog may call it after this
    // method has returned.
    dialog->ShowAreYouSureMenu([this, transition] { (this->*transition)(); });
}

void PlayMenu::PlayButton() {
    Report(engine(), QuendarAnalytics::Event::PlayMenuCampaignButton);
    MenuScenes::Load(*this, "CampaignMenu");
}

void PlayMenu::SagaButton() {
    MissionsController::IsLocked(engine());
    // Recorded at the press, before the confirmation, so the missions count as opened even if the
    // player then cancels.
    MissionsController::RecordMissionsOpened(engine());
    AsTheGuideSays(&PlayMenu::TransitionToSaga);
}

void PlayMenu::TransitionToSaga() {
    Report(engine(), QuendarAnalytics::Event::PlayMenuSagaButton);
    MenuScenes::Load(*this, "SagaMenu");
}

void PlayMenu::EndlessUndeadButton() { AsTheGuideSays(&PlayMenu::TransitionToEndlessUndead); }

void PlayMenu::TransitionToEndlessUndead() {
    Report(engine(), QuendarAnalytics::Event::PlayMenuEndlessUndeadButton);
    // Asked at the moment of the transition, so an intro seen since this panel started is taken
    // into account.
    MenuScenes::Load(*this, EndlessUndeadFlow::HasSeenIntro(engine()) ? "EndlessUndeadPlay" : "EndlessUndeadIntro");
}

void PlayMenu::PlayTournamentButton() { AsTheGuideSays(&PlayMenu::TransitionToTournament); }

void PlayMenu::TransitionToTournament() {
    Report(engine(), QuendarAnalytics::Event::PlayMenuTournamentButton);
    // Of the transitions here, only the tournament's stops the menu music, and it does so before
    // the scene load is requested.
    MenuScenes::StopMenuMusic(engine());
    MenuScenes::Load(*this, "Tournament");
}

// Only hides the dialog; no transition runs and the panel stays as it was.
void PlayMenu::CancelAreYouSure() { MenuLinks::SetActive(gameObject(), areYouSurePlayCampaignFirst, false); }

}  // namespace quendar

/*
 * Switches between two pages, the save slots and the choice of difficulty, and starts a new
 * campaign from the second. Start binds the buttons by name and picks the first page by whether a
 * save exists. Starting a campaign prepares CampaignData and the level to load, then goes on to
 * the "Intro" scene. The first difficulty ever chosen is also reported, with a stored key as the
 * memory of it.
 */
#include "menus/CampaignMenu.h"

#include "levels/LevelLoader.h"
#include "menus/MainMenu.h"
#include "menus/MenuLinks.h"
#include "menus/MenuScenes.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Input.h"
#include "platform/store/PreferenceStore.h"
#include "platform/store/Preferences.h"
#include "services/FunnelEvent.h"
#include "services/QuendarAnalytics.h"

namespace quendar {

using Difficulty = CampaignData::DIFFICULTY;

CampaignMenu* CampaignMenu::Instance(platform::Engine& engine) { return engine.FindObjectOfType<CampaignMenu>(); }

void CampaignMenu::VisitSettings(platform::SettingsVisitor& s) {
    s("pickSaveSlotsScreen", pickSaveSlotsScreen);
    s("startNewGameScreen", startNewGameScreen);
    s("buttons", buttons);
}

void CampaignMenu::Start() {
    MenuLinks::BindButtons(
        gameObject(), buttons,
        {{"StartNewCampaignButton", [this] { StartNewCampaignButton(); }},
         {"BackButton", [this] { BackButton(); }},
         {"BackToMainMenuButton", [this] { BackToMainMenuButton(); }},
         {"StartNewCampaignNormal", [this] { StartNewCampaignWithDifficulty(Difficulty::NORMAL); }},
         {"StartNewCampaignHard", [this] { StartNewCampaignWithDifficulty(Difficulty::HARD); }},
         {"StartNewCampaignInsane", [this] { StartNewCampaignWithDifficulty(Difficulty::INSANE); }}});
    CampaignData& campaign = CampaignData::Of(engine());
    const bool none = !campaign.DoesACampaignSaveExist();
    ShowDifficultyPage(none);
    // With no save there is no slot to pick, so the new campaign gets slot 0.
    if (none) campaign.SetSaveSlot(0);
}

void CampaignMenu::Update() {
    // Leaves from either page, whereas BackButton first returns from the difficulty page to the
    // slots.
    if (engine().input().GetKeyDown(platform::Key::Escape)) BackToMainMenuButton();
}

// Sets both screens together, so exactly one of them is asked to show.
void CampaignMenu::ShowDifficultyPage(bool show) {
    MenuLinks::SetActive(gameObject(), startNewGameScreen, show);
    MenuLinks::SetActive(gameObject(), pickSaveSlotsScreen, !show);
}

void CampaignMenu::StartNewCampaignButton() { ShowDifficultyPage(true); }

void CampaignMenu::BackButton() {
    // Without a save the slots page would have nothing to offer, so back leads out of the menu.
    if (!CampaignData::Of(engine()).DoesACampaignSaveExist()) return BackToMainMenuButton();
    ShowDifficultyPage(false);
}

void CampaignMenu::BackToMainMenuButton() {
    // Set before the load, so that it is in place when the main menu comes up.
    MainMenu::Of(engine()).startWithPlayMenuOpen = true;
    MenuScenes::Load(*this, "MainMenu");
}

void CampaignMenu::StartNewCampaignWithDifficulty(Difficulty difficulty) {
    platform::Engine& e = engine();
    MenuScenes::StopMenuMusic(e);
    TrackFirstGameDifficultySelect(difficulty);
    CampaignData& campaign = CampaignData::Of(e);
    campaign.difficulty = difficulty;
    campaign.Load();
    campaign.isTrackingTotalPlayTime = true;
    campaign.Save();
    // Named after Load, from the level the campaign then holds: level 1 gives "Level1".
    LevelLoader::SetLevelToLoad(e, "Level" + std::to_string(campaign.level));
    MenuScenes::Load(*this, "Intro");
}

bool CampaignMenu::HasSelectedAGameModeBefore() {
    // Tests only that the key is there; its value does not matter.
    return platform::Preferences(engine()).HasKey(HasSelectedGameModeBeforeKey);
}

void CampaignMenu::SendFirstGameDifficultyAnalytics(Difficulty difficulty) {
    platform::Engine& e = engine();
    const std::string name = CampaignProgress::DifficultyName(difficulty);
    FunnelEvent::Of(e).ReportFunnelEvent(QuendarAnalytics::Event::FirstGameModeDifficultySelected, name);
    QuendarAnalytics::Of(e).ReportEventWithDetail(QuendarAnalytics::Event::FirstGameModeDifficultySelected, name);
    platform::PreferenceStore& prefs = platform::Preferences(e);
    // Stored after the reports and saved at once, so later campaigns find the key and report
    // nothing.
    prefs.SetInt(HasSelectedGameModeBeforeKey, 1);
    prefs.Save();
}

void CampaignMenu::TrackFirstGameDifficultySelect(Difficulty difficulty) {
    if (!HasSelectedAGameModeBefore()) SendFirstGameDifficultyAnalytics(difficulty);
}

}  // namespace quendar

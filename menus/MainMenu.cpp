/*
 * Runs the main menu: Awake prepares what later steps need, Start binds the buttons and settles
 * the panels, the sound and the free chest, and the buttons then switch panels or load other
 * scenes. Wishes cross from scene to scene through engine-wide state: State says which panel this
 * menu opens with, and a ShopRoutes flag, raised before the shop loads, says which page is wanted
 * there.
 */
#include "menus/MainMenu.h"

#include "menus/MenuLinks.h"
#include "menus/MenuScenes.h"
#include "menus/RateMenu.h"
#include "platform/audio/AudioMixer.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/store/PreferenceStore.h"
#include "platform/store/Preferences.h"
#include "platform/ui/Toggle.h"
#include "services/GamesService.h"
#include "services/GooglePlayManager.h"
#include "services/QuendarAnalytics.h"
#include "services/SoundSettingsData.h"
#include "store/InventoryController.h"
#include "store/ShopRoutes.h"

namespace quendar {

void MainMenu::VisitSettings(platform::SettingsVisitor& s) {
    s("mainMenu", mainMenu);
    s("playMenu", playMenu);
    s("gameModeMenu", gameModeMenu);
    s("musicToggle", musicToggle);
    s("languageSelectMenu", languageSelectMenu);
    s("rateMenu", rateMenu);
    s("buttons", buttons);
}

void MainMenu::Awake() {
    // Invoke finds the method by this name, so it must be registered before Start schedules it.
    RegisterMethod("InvokeRateDelayed", [this] { InvokeRateDelayed(); });
    // Showing the picker lets its own Awake build the cards; that Awake hides it again at once.
    MenuLinks::SetActive(gameObject(), languageSelectMenu, true);
}

void MainMenu::Start() {
    MenuLinks::BindButtons(gameObject(), buttons,
                           {{"PlayButton", [this] { PlayButton(); }},
                            {"PlayMenuButton", [this] { PlayMenuButton(); }},
                            {"MainMenuButton", [this] { MainMenuButton(); }},
                            {"PlayTournamentButton", [this] { PlayTournamentButton(); }},
                            {"EncylopediaButton", [this] { EncylopediaButton(); }},
                            {"AchievementsButton", [this] { AchievementsButton(); }},
                            {"CreditsButton", [this] { CreditsButton(); }},
                            {"LeaderboardsButton", [this] { LeaderboardsButton(); }},
                            {"StoreButton", [this] { StoreButton(); }},
                            {"LanguageButton", [this] { LanguageButton(); }},
                            {"GemShopButton", [this] { StoreButton(&ShopRoutes::shouldOpenGemShop); }},
                            {"SkinShopButton", [this] { StoreButton(&ShopRoutes::shouldOpenSkinShop); }},
                            {"ChestShopButton", [this] { StoreButton(&ShopRoutes::shouldOpenChestsShop); }}});
    MenuLinks::SetActive(gameObject(), gameModeMenu, false);
    MenuLinks::SetActive(gameObject(), rateMenu, false);
    Invoke("InvokeRateDelayed", kRateDelay);
    SoundSettingsData& sound = SoundSettingsData::Of(engine());
    // No fade on entry: the mixer goes straight to the stored setting's snapshot, where
    // MusicToggle takes half a second.
    platform::AudioMixer::Of(engine()).TransitionTo(sound.GetAudioMixerSnapshotName(), 0);
    platform::GameObject* toggleObject = MenuLinks::Find(gameObject(), musicToggle);
    if (auto* toggle = toggleObject ? toggleObject->GetComponent<platform::Toggle>() : nullptr) {
        // Set before the listener is added, so matching the toggle to the stored setting doesn't
        // run MusicToggle.
        toggle->SetIsOn(sound.IsMusicEnabled(), false);
        toggle->onValueChanged.AddListener([this](bool isOn) { MusicToggle(isOn); });
    }
    GiveFreeChestOnce();
    State& state = Of(engine());
    ShowPanels(state.startWithPlayMenuOpen);
    // Cleared once read, so the next visit opens on the main panel unless a screen asks again.
    if (state.startWithPlayMenuOpen) {
        QuendarAnalytics::Of(engine()).ReportEvent(QuendarAnalytics::Event::GameModeMenuOpenAfterBackButton);
        state.startWithPlayMenuOpen = false;
    }
}

// Makes one attempt per stored key. The key is saved before the run count is checked, so either
// outcome ends it: a count of 3 brings the chest, while a count of 2 brings none and isn't looked
// at again.
void MainMenu::GiveFreeChestOnce() {
    platform::PreferenceStore& prefs = platform::Preferences(engine());
    if (prefs.HasKey(kFreeChestKey)) return;
    prefs.SetInt(kFreeChestKey, 1);
    prefs.Save();
    if (prefs.GetInt(kTimesOpenedKey, 0) <= kRunsBeforeFreeChest) return;
    InventoryController::Of(engine()).GiveItem(Item::BASIC_LOOT_BOX, 1, false);
    platform::Log::Info("Give longer term users a free chest");
}

// Shows one panel and hides the other in the same call, so the two never stay open together.
void MainMenu::ShowPanels(bool playPanel) {
    MenuLinks::SetActive(gameObject(), playMenu, playPanel);
    MenuLinks::SetActive(gameObject(), mainMenu, !playPanel);
}

void MainMenu::Load(const std::string& scene) { MenuScenes::Load(*this, scene); }

void MainMenu::PlayButton() { Load("CampaignMenu"); }

void MainMenu::PlayMenuButton() {
    ShowPanels(true);
    QuendarAnalytics::Of(engine()).ReportEvent(QuendarAnalytics::Event::GameModeMenuOpen);
}

void MainMenu::MainMenuButton() { ShowPanels(false); }

void MainMenu::PlayTournamentButton() { Load("Tournament"); }

void MainMenu::EncylopediaButton() { Load("GameGuide"); }

void MainMenu::AchievementsButton() { Load("Achievements"); }

void MainMenu::CreditsButton() { Load("Credits"); }

void MainMenu::LeaderboardsButton() {
    if (GooglePlayManager::CanUseSocialFeatures(engine()))
        GamesService::Of(engine()).ShowLeaderboardUI("", GamesService::TimeSpan::AllTime);
}

// page points to a bool member of ShopRoutes, so one method serves all four shop buttons; with
// nullptr no flag is touched.
void MainMenu::StoreButton(bool ShopRoutes::*page) {
    if (page) ShopRoutes::Of(engine()).*page = true;
    MenuScenes::StopMenuMusic(engine());
    Load("Shop");
}

void MainMenu::LanguageButton() { MenuLinks::SetActive(gameObject(), languageSelectMenu, true); }

// The prompt is looked up only when the delay is over; without the object or its RateMenu nothing
// happens.
void MainMenu::InvokeRateDelayed() {
    platform::GameObject* prompt = MenuLinks::Find(gameObject(), rateMenu);
    if (auto* rate = prompt ? prompt->GetComponent<RateMenu>() : nullptr) rate->Init();
}

void MainMenu::MusicToggle(bool isOn) {
    SoundSettingsData& sound = SoundSettingsData::Of(engine());
    // Stored before the snapshot name is asked for, so that the name reflects the new setting.
    sound.SetMusicEnabled(isOn);
    platform::AudioMixer::Of(engine()).TransitionTo(sound.GetAudioMixerSnapshotName(), kMixerSeconds);
}

}  // namespace quendar

#pragma once
// The main menu: its main panel and its game-mode panel (PlayMenu), the ways
// to the other screens, the music switch, and the free chest once per
// install for a player who has run the game a few times. The buttons are
// bound by the scene through the `buttons` setting.
#include <map>
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Engine.h"
#include "store/ShopRoutes.h"

namespace quendar {

class MainMenu : public platform::Component {
public:
    static constexpr const char* kFreeChestKey = "HasAttemptedToGiveLongTermUserFreeChest";
    static constexpr const char* kTimesOpenedKey = "NumberTimesOpenedApp";
    static constexpr int kRunsBeforeFreeChest = 2;  // the chest goes to a player past this many runs
    static constexpr double kMixerSeconds = 0.5;
    static constexpr double kRateDelay = 1;  // seconds from the set-up to the rating prompt's turn

    // What the main menu opens with, set by the screens that lead back to it.
    struct State final : platform::EngineSystem {
        explicit State(platform::Engine&) {}
        // When true the main menu opens with its game-mode panel shown (read and cleared at its start).
        bool startWithPlayMenuOpen = false;
    };
    // The engine's main-menu state.
    static State& Of(platform::Engine& engine) { return engine.GetOrCreateSystem<State>(); }

    void VisitSettings(platform::SettingsVisitor& settings) override;
    void Awake() override;
    void Start() override;

    // The campaign menu.
    void PlayButton();
    // Opens the game-mode panel.
    void PlayMenuButton();
    // Back from the game-mode panel to the main panel.
    void MainMenuButton();
    void PlayTournamentButton();
    void EncylopediaButton();
    void AchievementsButton();
    void CreditsButton();
    // The games service's leaderboards, when the player is signed in; else nothing.
    void LeaderboardsButton();
    // The shop, on the page that flag of ShopRoutes asks for (nullptr: the
    // items page); the menu music stops first.
    void StoreButton(bool ShopRoutes::*page = nullptr);
    // Music on or off as the toggle says; the mixer follows over kMixerSeconds.
    void MusicToggle(bool isOn);
    // Shows the language picker.
    void LanguageButton();
    // The rating prompt's turn (RateMenu::Init), 1 s after the set-up.
    void InvokeRateDelayed();

    // Settings: objects (see MenuLinks).
    std::string mainMenu = "MainPanel";
    std::string playMenu = "PlayPanel";
    std::string gameModeMenu = "GameModes";
    std::string musicToggle = "Music";
    std::string languageSelectMenu;
    std::string rateMenu;  // the rating prompt's object (a RateMenu); hidden at the set-up
    // Button object -> operation (the operations above by name).
    std::map<std::string, std::string> buttons;

private:
    void GiveFreeChestOnce();
    void ShowPanels(bool playPanel);
    void Load(const std::string& scene);
};

}  // namespace quendar

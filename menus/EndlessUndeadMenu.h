#pragma once
// The Endless Undead menu: continue the run or start a new one at a chosen
// difficulty (asking first when a run would be abandoned), the run's night and
// difficulty, the best result and the dead killed over all runs, the
// leaderboard and the way back to the main menu; behind it a night sky that
// lightning strikes every few seconds and on a double tap. The flash brightens
// the scene's own sky (its "_LightningAdd" colour), never the stored template.
#include <map>
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"
#include "platform/ui/PointerHandlers.h"
#include "progress/CampaignData.h"

namespace quendar {

class SkyGradient;

class EndlessUndeadMenu : public platform::Component, public platform::IPointerDownHandler {
public:
    // A second tap within this many seconds is a double tap.
    static constexpr double kDoubleTapTime = 0.5;
    static constexpr const char* kThunderSound = "Thunder";
    static constexpr float kBoltLifeTime = 5;  // seconds until a bolt's object is destroyed

    EndlessUndeadMenu();
    void VisitSettings(platform::SettingsVisitor& settings) override;
    void Start() override;
    void Update() override;
    // A tap on the sky: LightningTouch.
    void OnPointerDown(platform::PointerEvent& event) override;

    // Continues the run (a fresh NORMAL one when none is under way) into its next night.
    void ContinueButton();
    // Asks to confirm abandoning the run under way; with none, shows the difficulties.
    void NewGameButton();
    // The abandoning is confirmed: the difficulties.
    void SureNewGameButton();
    void StartNewGameNormal() { StartNewGame(CampaignData::DIFFICULTY::NORMAL); }
    void StartNewGameHard() { StartNewGame(CampaignData::DIFFICULTY::HARD); }
    void StartNewGameInsane() { StartNewGame(CampaignData::DIFFICULTY::INSANE); }
    // Starts a fresh run at the difficulty and plays the intro.
    void StartNewGame(CampaignData::DIFFICULTY difficulty);
    // The service's screen of the NORMAL nights board, when the player is signed in.
    void ShowLeaderboard();
    // Back to the main menu, with its game-mode panel open.
    void MainMenuButton();
    // Lightning when this tap follows another within kDoubleTapTime and the last strike is old enough.
    void LightningTouch();
    // One to three strikes in quick succession.
    void LightningMultipleStrikes();
    // One bolt between lightningTop and lightningBottom, with thunder and a flash of the sky.
    void LightningStrike();

    // The first character in upper case, the rest in lower case.
    static std::string ToCapFirst(const std::string& s);

    // Settings: objects (see MenuLinks).
    std::string continueButton = "Continue";
    std::string currentDayText = "CurrentDay";
    std::string currentDifficultyText = "CurrentDifficulty";
    std::string difficultySelectMenu = "DifficultySelect";
    std::string totalZombiesKilled = "TotalZombiesKilled";
    std::string bestDaysSurvived = "BestDaysSurvived";
    std::string areYouSure = "AreYouSure";
    // Button object -> operation (ContinueButton, NewGameButton, SureNewGameButton,
    // StartNewGameNormal, StartNewGameHard, StartNewGameInsane, ShowLeaderboard, MainMenuButton).
    std::map<std::string, std::string> buttons;

    // Lightning.
    platform::Vec3 lightningTop, lightningBottom;
    double timeOfLastLightningStrike = 0;
    double nextLightningStrike = 0;  // game clock
    float timeOfFirstLightningStrike = 3;
    std::string backgroundMaterial = "Sky";  // the object whose SkyGradient the flash brightens (see MenuLinks)
    float minTimeBetweenLightning = 1;
    double lastTouchTime = -1;
    platform::Color lightningColorAdd = platform::Color::White();
    platform::Color currentLightningColorAdd{0, 0, 0, 0};
    float lightningFadeFactor = 1;
    std::string lightningPrefab = "Menus/MenuLightning";

    // The scene's sky, once the menu has started; none when the setting names no sky.
    platform::Weak<SkyGradient> sky;

private:
    void ShowRun();
};

}  // namespace quendar

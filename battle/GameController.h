#pragma once
// The controller of the battle scene "Game". It builds the battle from the
// level handed over through LevelLoader, ticks both teams each fixed step,
// pauses on the Back key, ends the battle once in victory or defeat, gives
// the rewards of a win by game type, and leaves for the next scene.
//
// Start order: the controller's Start must run before the HUD's (the HUD
// subscribes to the friendly team's events), so the "Game" scene makes the
// controller's object before the HUD's.
#include <memory>
#include <string>

#include "battle/BattleLevel.h"
#include "battle/BattleRegistry.h"
#include "store/Item.h"
#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace platform {
class Engine;
class GameObject;
}

namespace quendar {

class Team;
class GameCamera;
class GameBackgroundMusic;
class BattleScreen;
class InGameShop;
class Barricades;
class Mines;
class WinMenu;

class GameController : public platform::Component {
public:
    GameController();
    ~GameController() override;

    void Awake() override;
    void Start() override;
    void FixedUpdate() override;
    void Update() override;
    void OnDestroy() override;
    void OnApplicationQuit() override;

    // The engine's live GameController; nullptr when none is. Inline: asked many times a frame.
    static GameController* Instance(platform::Engine& engine) { return BattleRegistry::Of(engine).gameController; }

    // Found in the scene when the controller wakes (or set by the scene builder).
    platform::Weak<GameCamera> gameCamera;
    platform::Weak<BattleScreen> hud;
    platform::Weak<GameBackgroundMusic> music;
    // The two ends of the field, which are also the castles; and the canvas of floating gold numbers.
    platform::Weak<platform::GameObject> screenEdgeLeft, screenEdgeRight, screenSpaceCanvas;
    // Game time of the next shuffling noise of the dead: one clock for the whole battle, so the
    // noise is heard now and then however many dead there are; 0 until the first dead unit sets it.
    float nextDeadWalkingNoiseTime = 0;

    Team* FriendlyTeam() const { return friendlyTeam_.get(); }
    Team* EnemyTeam() const { return enemyTeam_.get(); }
    Team* WinningTeam() const { return winningTeam_; }
    bool HasStarted() const { return hasStarted_; }
    bool HasEnded() const { return hasEnded_; }
    InGameShop& GetInGameShop() { return *inGameShop_; }
    Barricades* GetBarricades() { return barricades_.get(); }
    Mines* GetMines() { return mines_.get(); }
    BattleLevel* GetLevel() const { return level_.Get(); }

    // Called by the start-of-game scroll and by the timed call "StartGame".
    void StartGame();
    void Win();
    void Lose();
    void DelayedWin();
    void DelayedLose();
    void Quit();
    void ShowUnlockOrQuit();
    void Restart();
    void OpenPauseMenu();
    void OpenShop();
    void SaveAndQuitForEndlessUndead();
    // "mm:ss" for a whole number of seconds, minutes not capped: 65 gives "01:05", 6000 "100:00".
    static std::string FormatTime(int seconds);

    // The steps of the operations above.
    BattleLevel::TeamBuildings LoadLevel(const std::string& levelPrefab);
    static std::string FixUpLevelToLoadIfNull(const std::string& levelPrefab);
    void SetStatueVisibilityForGameModes();
    void StartOfGameSetup();
    bool ShouldSetUpScroll();
    void SetupScroll();
    void SimplifiedGameStartForSomeGameModes();
    void StatueFall();
    WinMenu* PrepareWinMenu();
    void WinMission(WinMenu& winMenu);
    void WinCampaign(WinMenu& winMenu);
    // The first win of a bonus level hands the level's one-off reward to the win screen (before the
    // campaign records the level as done); any other win hides the reward card.
    void ShowLevelReward();
    void WinTournament(WinMenu& winMenu);
    void WinEndlessUndead(WinMenu& winMenu);
    void DisableAllHudElementsFromCanvases();
    std::string TournamentLevelTime();
    std::string PersonalityLostMessage();
    void StartFadeOut();
    std::string CampaignProgressToNextScreen();
    // The scene Quit leaves for, by game type and result (with Quit's side effects on the stores).
    std::string NextSceneOnQuit();
    static void LostEndlessUndead(platform::Engine& engine);

private:
    void FindSceneParts();
    // The spell panel's button for item while the panel is open and shows it (where its flying icon lands).
    platform::GameObject* ShownSpellButton(Item item);
    void BuildTeams(const BattleLevel::TeamBuildings& buildings);
    // Names the side that has won and tells the live level.
    void DecideWinner(Team* winner);
    void SetStatueHealths();
    void BuildStartingUnits();
    void ShowWinScreen();
    void SetTimeText(WinMenu& winMenu);
    void LeaveFor(const std::string& scene);
    void SaveCampaign();
    // Ends the Endless Undead run once, whichever of the quit and the lost night comes first.
    void EndEndlessUndeadRun();
    float TimeSinceSceneLoad() const;
    void ReadBackKey();

    std::unique_ptr<Team> friendlyTeam_;
    std::unique_ptr<Team> enemyTeam_;
    Team* winningTeam_ = nullptr;
    bool hasStarted_ = false;
    bool hasEnded_ = false;
    std::unique_ptr<InGameShop> inGameShop_;
    std::unique_ptr<Mines> mines_;
    std::unique_ptr<Barricades> barricades_;
    platform::Weak<BattleLevel> level_;
    int zombiesKilledAtStart_ = 0;  // the run's kill count when the night began
    bool endlessUndeadRunEnded_ = false;
    // The campaign win moved the frontier on: only then are the kinds it unlocks news.
    bool frontierAdvanced_ = false;
};

}  // namespace quendar

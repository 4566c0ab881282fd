#pragma once
// The battle HUD: the build buttons with their costs, queues and spinners, the
// gold and population counters, the three stance toggles, the unit control
// panels of which at most one shows, the level objective, the tutorial's box
// and arrow, and the menu look (the HUD steps aside and the field darkens while
// the pause menu is open). It owns no rule of the battle: buying, cancelling
// and stances are calls into the friendly team, and the HUD shows the team's
// state. What the battle, its units and its levels switch of it is its
// BattleScreen part; each frame the HUD shows those switches on its widgets.
#include <array>
#include <vector>

#include "battle/BattleScreen.h"
#include "hud/AnimatorFlag.h"
#include "platform/core/Object.h"

namespace platform {
class CanvasGroup;
class Engine;
class Toggle;
class UiAnimator;
class UiText;
}  // namespace platform

namespace quendar {

class Controls;
class HudUnitButton;
class MenuBlur;
class StartOfGameScroll;
class Team;

class Hud : public BattleScreen {
public:
    // The build buttons' slots: 0 the miner's, then the kinds whose value is their slot (1 to 5).
    static constexpr std::array<UnitType, 6> kButtonKinds = {UnitType::MINER,    UnitType::RIZUVUREVA,
                                                             UnitType::ARCHER,   UnitType::ZIVIZUVU,
                                                             UnitType::DUROZOVO, UnitType::GIANT};
    // Seconds of real time the menu look takes to come in or go.
    static constexpr double kMenuLookSeconds = 0.1;

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    // The engine's live Hud; nullptr when none is.
    static Hud* Instance(platform::Engine& engine);
    // The battle's friendly team; nullptr outside a battle.
    static Team* FriendlyTeam(platform::Engine& engine);
    // The slot of a kind's build button; -1 for a kind that has none.
    static int SlotOf(UnitType kind);

    // The friendly team's gold and population into the counters.
    void UpdateHud() override;
    // The gold counter shows amount as a plain whole number.
    void UpdateGoldText(int amount);
    // The population counter shows amount over the population limit ("12/50").
    void UpdatePopulationText(int amount);
    // Shows only the buttons of the level's friendly kinds, each with its cost.
    void UpdateHudForLockedUnits() override;
    // Switches every HUD canvas, its raycasts and every HUD canvas group on or off.
    void SetCanvasActive(bool active) override;
    // The campaign has no unit unlocks to show yet: always false.
    // Queues the kinds the level reached unlocks and shows the first; false when it unlocks none.
    bool ShowUnitUnlocks() override;
    // Fills the win screen's reward card (LevelRewardPanel), which pays the reward out.
    void ShowLevelReward(const LootBoxItem* reward) override;
    bool ShowStartOfGameScroll() override;
    void HideStartOfGameScroll() override;
    void ShowNightOnStartOfGameScroll(const std::string& title, int gold) override;
    void ShowTutorialMessage(const std::string& message, bool doesHaveBlockImage) override;
    void PointTutorialArrowAt(platform::Vec2 point, float distance, float timeToLive) override;
    void PointTutorialArrowAtWorldPosition(platform::Vec2 world, float distance, float timeToLive) override;
    platform::Vec2 ScreenPosition(const Button& model) const override;
    void HideTutorialArrow() override;

    // The build buttons: each queues one unit of its kind when the HUD may buy now, with the build sound.
    void BuildMiner();
    void BuildRizuvureva();
    void BuildArcher();
    void BuildZivizuvu();
    void BuildDurozovo();
    void BuildGiant();
    // Whether a build button may buy now: the live level's answer, or, without a level, whether the time scale is 1.
    static bool IsUnitBuildHudEnabled(platform::Engine& engine);
    // The build sound.
    void UnitBuildSound();

    // The stance toggles: while the toggle is on, the friendly stance changes, with its sound when it did.
    void Defend(bool isOn);
    void Attack(bool isOn);
    void Garrison(bool isOn);

    // Shows the control panel for a kind, hides the other five, and makes it currentControls.
    void ActivateUnitControls(UnitType type) override;
    // Hides all six panels; currentControls becomes none.
    void HideUnitControls() override;
    // The panel for a kind, whether or not it shows.
    Controls* PanelFor(UnitType type) const;

    // Economy.
    platform::Weak<platform::UiText> goldText, populationText;
    // The counters' own animators, which play the "NotEnough" the battle sets on goldAnimator and populationAnimator.
    platform::Weak<platform::UiAnimator> goldCounter, populationCounter;
    // The build buttons by slot.
    std::array<platform::Weak<HudUnitButton>, 6> hudUnitButtons;
    // The stance toggles; attackButton, defendButton and garrisonButton are the battle's view of them.
    platform::Weak<platform::Toggle> attackToggle, defendToggle, garrisonToggle;
    // Unit control.
    platform::Weak<Controls> rizuvurevaControls, minerControls, archerControls, zivizuvuControls, durozovoControls,
        giantControls;
    platform::Weak<Controls> currentControls;
    platform::Weak<StartOfGameScroll> startOfGameScroll;
    // Input switching.
    std::vector<platform::Weak<platform::CanvasGroup>> canvasGroups;
    // Menu look.
    platform::Weak<platform::UiAnimator> mainHud;
    platform::Weak<MenuBlur> mobileBlur;
    bool wasAMenuOpenLastFrame = false;
    // Unscaled seconds; long ago, so that a battle opens with the closed look settled.
    double timeOfMenuOpenChange = -1e9;

private:
    void BuildUnit(UnitType kind);
    void ChangeStance(platform::Toggle* toggle, bool (Team::*change)(), const char* sound);
    void ShowStance();
    void UpdateMenuLook();
    void ShowBattleSwitches();
    // The sunset levels' countdown line, as they set it on the screen.
    void ShowSunsetWarning();
    void ForwardTrigger(const Animator& model, int& seen, platform::UiAnimator* animator);
    void PutLevelPictureOnRizuvurevaButton();
    void HideScreensAtStart();

    int goldSubscription_ = 0, populationSubscription_ = 0, stanceSubscription_ = 0;
    int goldTriggersSeen_ = 0, populationTriggersSeen_ = 0;
    // The main HUD's look: shown while no menu is open.
    AnimatorFlag hudShowing_{"isShowing"};
};

}  // namespace quendar

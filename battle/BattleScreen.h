#pragma once
// The battle screen as the layers under the HUD see it: the screens and panels
// they show and hide, the stance and build buttons they switch, the gold and
// population it shows, and the few things only the HUD knows how to do (the
// scroll, the tutorial, the build buttons' kinds). The HUD derives from it and
// claims the engine's slot, so the battle, its units and its levels never name
// the HUD itself.
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"
#include "store/UnitType.h"

namespace platform {
class Engine;
class GameObject;
}

namespace quendar {

class LootBoxItem;

class BattleScreen : public platform::Component {
public:
    // An animator of the HUD that takes triggers ("NotEnough").
    struct Animator {
        std::string lastTrigger;
        int triggerCount = 0;
        void SetTrigger(const std::string& trigger);
    };

    // A stance toggle or build button, as far as the battle switches it.
    struct Button {
        bool active = true;
        bool interactable = true;
        bool enabled = true;
        int cost = 0;
        // A build button's cancel shows while units of its kind queue; a lesson may keep it hidden.
        bool cancelShown = true;
    };

    // The engine's live battle screen; nullptr when none is.
    static BattleScreen* Instance(platform::Engine& engine);

    // Writes the friendly team's gold and population into the HUD.
    virtual void UpdateHud() = 0;
    // One build button per buildable kind of the level's friendly side.
    virtual void UpdateHudForLockedUnits() = 0;
    // Enables or disables every HUD canvas and its input.
    virtual void SetCanvasActive(bool active) = 0;
    // Shows the unit unlocks of the campaign when there are any; false when there are none to show.
    virtual bool ShowUnitUnlocks() = 0;
    // Shows the level's one-off reward on the win screen and pays it out; nullptr hides the card.
    virtual void ShowLevelReward(const LootBoxItem* reward) {}
    // Brings the start-of-game scroll in afresh, filled from the live level; false when the HUD has none.
    virtual bool ShowStartOfGameScroll() = 0;
    // Hides the start-of-game scroll, if there is one.
    virtual void HideStartOfGameScroll() = 0;
    // An Endless Undead night on the scroll: its title and the friendly gold, and the
    // survivors display switched off and on so that it fills itself again.
    virtual void ShowNightOnStartOfGameScroll(const std::string& title, int gold) {}
    // Shows the tutorial box with the translated message; nothing when it holds that message already.
    virtual void ShowTutorialMessage(const std::string& message, bool doesHaveBlockImage) = 0;
    // The tutorial arrow points at a place of the screen for timeToLive seconds of game clock.
    virtual void PointTutorialArrowAt(platform::Vec2 point, float distance, float timeToLive) = 0;
    // The same for a point of the battlefield (world units), where the camera shows it now.
    virtual void PointTutorialArrowAtWorldPosition(platform::Vec2 world, float distance, float timeToLive) = 0;
    // Where the model's widget stands on the screen, in pixels (where the tutorial arrow points);
    // measured when asked, since the layout is not worth walking every frame.
    virtual platform::Vec2 ScreenPosition(const Button& model) const = 0;
    virtual void HideTutorialArrow() = 0;
    // Shows the control panel for the kind of the unit under the player's control, hiding the others.
    virtual void ActivateUnitControls(UnitType type) {}
    // Hides every unit control panel.
    virtual void HideUnitControls() {}

    platform::Weak<platform::GameObject> levelObjectiveText, levelObjectivePanel;
    platform::Weak<platform::GameObject> pauseMenu;
    // Shown exactly while a unit is under the player's control.
    platform::Weak<platform::GameObject> selectedUnit;
    bool disablePauseMenu = false;
    platform::Weak<platform::GameObject> winScreen, defeatScreen, personalityMessage, levelRewardPanel;
    platform::Weak<platform::GameObject> unitUnlockedMenu, endlessUndeadCanNotSaveAndQuit;
    std::vector<platform::Weak<platform::GameObject>> canvases;
    bool canvasesActive = true;
    Animator goldAnimator, populationAnimator;
    Button attackButton, defendButton, garrisonButton;
    // Index 0 the miner's, 1 the Rizuvureva's, 2 the Vuzedivo's, then Zivizuvu, Durozovo, Giant.
    std::vector<Button> unitBuildButtons;
    platform::Weak<platform::GameObject> inventoryHud, tutorialMessage, skipTutorialButton;
    // Releases the unit under the player's control.
    platform::Weak<platform::GameObject> deselectButton;
    // Panels that scripted lessons hide.
    platform::Weak<platform::GameObject> leftHudPanel, economyHudPanel, rightHudBackingPanel, rightHudStrategyButtons;
    // The archer panel's joystick, and the animated hand that shows how to draw the bow.
    platform::Weak<platform::GameObject> archerJoystick, vuzedivoShootTutorial;
    // The miner panel's action and block buttons and its joystick knob, and the hint that asks for a swipe.
    platform::Weak<platform::GameObject> minerActionButton, minerBlockButton, minerJoystickKnob, swipeAnimation;
    // Asks the player to tap (the giant boss's end sequence runs on while they do).
    platform::Weak<platform::GameObject> tapPrompt;
    bool inventoryInteractable = true;  // the spell inventory's toggle
    // The sunset countdown: shown or not, its fading alpha and its text, set by
    // the sunset levels and drawn by the HUD's panel.
    platform::Weak<platform::GameObject> attackingAtSunsetPanel;
    bool attackingAtSunsetPanelShown = false;
    float attackingAtSunsetAlpha = 0;
    std::string attackingAtSunsetText;
    bool hasHudBoundary = false;
    platform::Rect hudBoundary;  // world rectangle; used only when hasHudBoundary
    int gold = 0;
    int population = 0;
};

}  // namespace quendar

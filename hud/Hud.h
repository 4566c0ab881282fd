#pragma once
// The battle HUD, as far as the battle core reaches into it: the screens and
// panels it shows and hides, the stance and build buttons it enables, and the
// gold and population it shows. The full HUD fills these in later.
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"

namespace platform {
class Engine;
class GameObject;
}

namespace quendar {

class StartOfGameScroll;

class Hud : public platform::Component {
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
        platform::Vec2 position;  // screen pixels, where the tutorial arrow points
    };

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    void Render(platform::DrawList& list) override;

    // The engine's live Hud; nullptr when none is.
    static Hud* Instance(platform::Engine& engine);

    // Writes the friendly team's gold and population into the HUD.
    void UpdateHud();
    // One build button per buildable kind of the level's friendly side.
    void UpdateHudForLockedUnits();
    // Enables or disables every HUD canvas and its input.
    void SetCanvasActive(bool active);
    // Shows the unit unlocks of the campaign when there are any; the battle core has none to show yet.
    bool ShowUnitUnlocks();
    // The live level's answer, or, without a level, whether the time scale is 1.
    static bool IsUnitBuildHudEnabled(platform::Engine& engine);

    platform::Weak<StartOfGameScroll> startOfGameScroll;
    platform::Weak<platform::GameObject> levelObjectiveText, levelObjectivePanel;
    platform::Weak<platform::GameObject> pauseMenu;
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
    bool inventoryInteractable = true;  // the spell inventory's toggle
    bool hasHudBoundary = false;
    platform::Rect hudBoundary;  // world rectangle; used only when hasHudBoundary

    int gold = 0;
    int population = 0;
};

}  // namespace quendar

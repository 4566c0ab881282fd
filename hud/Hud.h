#pragma once
// The battle HUD: it draws the gold and population, owns the start-of-game
// scroll and the tutorial's box and arrow, and fills the build buttons. What
// the battle, its units and its levels switch of it is its BattleScreen part.
#include "battle/BattleScreen.h"
#include "platform/core/Object.h"

namespace platform {
class Engine;
}

namespace quendar {

class StartOfGameScroll;

class Hud : public BattleScreen {
public:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    void Render(platform::DrawList& list) override;

    // The engine's live Hud; nullptr when none is.
    static Hud* Instance(platform::Engine& engine);

    void UpdateHud() override;
    void UpdateHudForLockedUnits() override;
    void SetCanvasActive(bool active) override;
    // The battle core has no unlocks to show yet.
    bool ShowUnitUnlocks() override;
    bool ShowStartOfGameScroll() override;
    void HideStartOfGameScroll() override;
    void ShowTutorialMessage(const std::string& message, bool doesHaveBlockImage) override;
    void PointTutorialArrowAt(platform::Vec2 point, float distance, float timeToLive) override;
    void HideTutorialArrow() override;
    // The live level's answer, or, without a level, whether the time scale is 1.
    static bool IsUnitBuildHudEnabled(platform::Engine& engine);

    platform::Weak<StartOfGameScroll> startOfGameScroll;
};

}  // namespace quendar

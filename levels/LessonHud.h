#pragma once
// What the scripted lessons do on the battle screen, the same way in each
// lesson: point the tutorial arrow for a moment (it vanishes a tenth of a
// second after the last pointing), show or hide a part, give the skip button
// the lesson's own skip, hold the battle nearly still until the player acts,
// and report a lesson's step to the funnel.
#include <functional>
#include <string>

#include "battle/BattleScreen.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"
#include "store/UnitType.h"

namespace platform {
class Engine;
class GameObject;
}  // namespace platform

namespace quendar {

class Team;
class Unit;

class LessonHud {
public:
    // How long one pointing keeps the arrow up, in seconds of game clock.
    static constexpr float kArrowTimeToLive = 0.1f;

    // The arrow at a point of the screen (pixels).
    static void PointArrowAt(platform::Engine& engine, platform::Vec2 screenPoint);
    // The arrow at a place of the field, where the main camera shows it now.
    static void PointArrowAtWorld(platform::Engine& engine, platform::Vec2 worldPoint);
    // The arrow at a build button or stance toggle.
    static void PointArrowAtButton(platform::Engine& engine, const BattleScreen::Button& button);
    // The arrow at the centre of a HUD object; nothing when it is gone.
    static void PointArrowAtObject(platform::Engine& engine, const platform::GameObject* object);
    static void HideArrow(platform::Engine& engine);

    // Shows or hides a HUD object; nothing when it is gone.
    static void Show(const platform::Weak<platform::GameObject>& object, bool shown);
    // Whether the HUD object exists and shows.
    static bool IsShown(const platform::Weak<platform::GameObject>& object);

    // Every button under the screen's skip button calls skip when pressed.
    static void AddSkipHandler(platform::Engine& engine, const std::function<void()>& skip);
    // The sound of a pressed skip button.
    static void PlaySkipSound(platform::Engine& engine);

    // The time scale becomes 0.9 of itself (called every step, it eases the battle toward a stop).
    static void SlowDown(platform::Engine& engine);
    // Both statues pay their passive income, or neither does.
    static void SetPassiveIncome(platform::Engine& engine, bool enabled);
    // Every stance toggle interactable or not.
    static void SetStancesInteractable(platform::Engine& engine, bool interactable);
    // Every build button interactable or not.
    static void SetBuildButtonsInteractable(platform::Engine& engine, bool interactable);

    // The first living unit of the kind in the side's list; nullptr when none is.
    static Unit* FirstOfKind(const Team& team, UnitType kind);
    // Makes a unit of the kind for the side at once (paid in population) and places it; nullptr when none could be made.
    static Unit* BuildAt(Team& team, UnitType kind, platform::Vec2 at);

    // The lesson's step as a funnel step of the tutorial.
    static void ReportStep(platform::Engine& engine, const std::string& detail);
};

}  // namespace quendar

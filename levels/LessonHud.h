#pragma once
// What a scripted lesson does with the battle's HUD: points the tutorial
// arrow, shows and hides parts, offers the skip button, and reports its funnel
// steps. A light view over the engine's battle screen and input; every call
// does nothing when the screen or the part is missing (a headless battle
// without a HUD plays the same lesson).
#include <functional>
#include <string>

#include "battle/BattleScreen.h"
#include "platform/core/Math.h"

namespace platform {
class Engine;
class GameObject;
}  // namespace platform

namespace quendar {

class Combatant;

class LessonHud {
public:
    using Part = BattleScreen::LessonPart;
    // How long a lesson's arrow stays after the step stops pointing (it points again every step).
    static constexpr float kArrowSeconds = 0.1f;

    explicit LessonHud(platform::Engine& engine) : engine_(engine) {}

    // The engine's battle screen; nullptr when none is.
    BattleScreen* Screen() const;
    // The tutorial arrow at a stance or build button.
    void PointArrowAt(const BattleScreen::Button& button, float timeToLive = kArrowSeconds) const;
    // The tutorial arrow at a HUD object; nothing for none.
    void PointArrowAt(const platform::GameObject* object) const;
    // The tutorial arrow at a HUD part; false, pointing nowhere, when the HUD has no such part.
    bool PointArrowAt(Part part) const;
    // The tutorial arrow at a point of the battlefield.
    void PointArrowAtWorld(platform::Vec2 world) const;
    // The HUD's object for a part; nullptr when it has none.
    platform::GameObject* PartObject(Part part) const;
    // Shows or hides a HUD part, when the HUD has it.
    void Show(Part part, bool shown) const;
    // Switches the press handling of an object's button (or toggle) on or off; nothing without one.
    static void SetButtonEnabled(platform::GameObject* object, bool enabled);
    // Shows or hides the HUD's skip button.
    void ShowSkipButton(bool shown) const;
    // Every button under the HUD's skip button runs skip when pressed.
    void AddSkipHandler(const std::function<void()>& skip) const;
    // The lesson's funnel step: the event TutorialStep with this detail.
    void ReportStep(const std::string& detail) const;
    // The unit under the player's control, or none.
    Combatant* SelectedUnit() const;
    // Puts unit under the player's control; none releases control.
    void SelectUnit(Combatant* unit) const;

private:
    platform::Engine& engine_;
};

}  // namespace quendar

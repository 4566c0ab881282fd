#pragma once
// Builds the unit control canvas ("ControlCanvas", its own canvas so that the
// battle input can size it on its own): the banner shown while a unit is under
// the player's control with the deselect button, and one control panel per
// kind with its joystick and two action buttons. Every panel names its parts
// alike ("Joystick", "AttackButton", "BlockButton"); at most one panel shows,
// so a name finds the shown one.
namespace platform {
class Engine;
class GameObject;
}  // namespace platform

namespace quendar {

class Controls;
class Hud;

class ControlPanelsBuilder {
public:
    static void Build(platform::Engine& engine, Hud& hud, platform::GameObject* root);

private:
    struct PanelLook;
    static Controls* BuildPanel(platform::Engine& engine, platform::GameObject* canvas, const PanelLook& look);
    static void BuildJoystick(platform::Engine& engine, Controls& controls, platform::GameObject* panel);
    static platform::GameObject* BuildActionButton(platform::Engine& engine, platform::GameObject* panel,
                                                   const char* name, float size, float right, float bottom,
                                                   const PanelLook& look, bool primary);
    static void BuildSelectedUnitBanner(platform::Engine& engine, Hud& hud, platform::GameObject* canvas);
};

}  // namespace quendar

#pragma once
// Builds the HUD's Endless Undead parts: the new-dead alerts with their pop-up
// on the HUD canvas, and the survivors' cards on the start-of-game scroll.
// They hide themselves outside Endless Undead nights.
namespace platform {
class Engine;
class GameObject;
}  // namespace platform

namespace quendar {

class EndlessUndeadHudBuilder {
public:
    static constexpr int kAlertButtons = 3;

    // The alert buttons "EndlessUndeadAlert0".. under a new "EndlessUndeadAlerts",
    // and the pop-up "EndlessUndeadNewUnitMenu" with its "CloseNewUnitMenu" button.
    static void BuildAlerts(platform::Engine& engine, platform::GameObject* canvas);
    // The survivors display and its cards "SurvivorCard0".. on the display object.
    static void BuildSurvivors(platform::Engine& engine, platform::GameObject* display);
};

}  // namespace quendar

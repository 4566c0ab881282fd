#pragma once
// Builds the screens around a battle on the HUD canvas: the pause menu with
// its switches, sub-menus and "are you sure" panel, the win screen (time,
// message, gems, mission crown, stars-to-chest panel, the level's one-off
// reward card, the best-moment highlight card and the way on), the defeat screen with its tip, and the
// unit-unlocked pop-up. Every button carries a stable object name, which
// scripts and tests press (docs/hud.md lists them).
namespace platform {
class Engine;
class GameObject;
}  // namespace platform

namespace quendar {

class Hud;

class BattleScreensBuilder {
public:
    // Builds the four screens under canvas and hands them to the HUD.
    static void Build(platform::Engine& engine, Hud& hud, platform::GameObject* canvas);

private:
    static void BuildPauseMenu(platform::Engine& engine, Hud& hud, platform::GameObject* canvas);
    static void BuildWinScreen(platform::Engine& engine, Hud& hud, platform::GameObject* canvas);
    static void BuildHighlight(platform::Engine& engine, platform::GameObject* screen);
    static void BuildDefeatScreen(platform::Engine& engine, Hud& hud, platform::GameObject* canvas);
    static void BuildUnitUnlocked(platform::Engine& engine, Hud& hud, platform::GameObject* canvas);
};

}  // namespace quendar

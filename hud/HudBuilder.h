#pragma once
// Builds the battle HUD in code, as the scene "Game" has it: the HUD canvas
// (build buttons, counters, stance toggles, objective, tutorial box and arrow,
// the developer and version texts), the screens other parts switch, the unit
// control canvas and the menu's veil. Every button carries a stable object
// name, which scripts and tests press (docs/hud.md lists them).
namespace platform {
class Engine;
class GameObject;
}  // namespace platform

namespace quendar {

class Hud;

class HudBuilder {
public:
    // Builds the HUD's tree under a new root "Hud" and returns its Hud.
    static Hud* Build(platform::Engine& engine);

private:
    static void BuildBuildButtons(platform::Engine& engine, Hud& hud, platform::GameObject* parent);
    static void BuildUnitButton(platform::Engine& engine, Hud& hud, platform::GameObject* panel, int slot);
    static void BuildEconomy(platform::Engine& engine, Hud& hud, platform::GameObject* parent);
    static void BuildStances(platform::Engine& engine, Hud& hud, platform::GameObject* parent);
    static void BuildMessages(platform::Engine& engine, Hud& hud, platform::GameObject* parent);
    static void BuildCornerTexts(platform::Engine& engine, platform::GameObject* parent);
    static void BuildScreens(platform::Engine& engine, Hud& hud, platform::GameObject* canvas);
    static void BuildPersonalityMessage(platform::Engine& engine, Hud& hud, platform::GameObject* canvas);
    static void BuildMenuBlur(platform::Engine& engine, Hud& hud, platform::GameObject* root);
};

}  // namespace quendar

#pragma once
// Builds the shop's objects in the UI kit's look: the top bar with the back
// control, the page tabs, the gem counter and its button; the four page
// objects (filled by the builders registered in ShopPages); the ready control;
// and the not-enough-gems panel. It sits on the template "Shop" next to the
// Shop root, so the scene "Shop" and the shop over a battle are the same.
#include <string>

#include "platform/core/Component.h"

namespace platform {
class Engine;
class GameObject;
}  // namespace platform

namespace quendar {

class Shop;

class ShopBuilder : public platform::Component {
public:
    static constexpr const char* kTemplate = "Shop";
    static constexpr int kSortOrder = 60;  // over the battle's HUD and its pause menu
    static constexpr float kTopBarHeight = 90;

    // Builds the shop under this object and hands its objects to the Shop beside it.
    void Awake() override;

    // The scene "Shop": a camera and the shop.
    static void BuildScene(platform::Engine& engine);
    // Where leaving the shop scene leads: "Armory" after an Endless Undead
    // night, "Map" for a campaign player sent through the shop, else the scene
    // it was opened from ("MainMenu" when none, or the shop itself); the flag used is cleared.
    static std::string NextScene(platform::Engine& engine);

private:
    void BuildTopBar(platform::GameObject& root, Shop& shop);
    void BuildPages(platform::GameObject& root, Shop& shop);
    // A page's object with its title; the gems page also gets its close control.
    platform::GameObject* BuildPage(platform::GameObject& parent, Shop& shop, int page);
    void BuildCantAfford(platform::GameObject& root, Shop& shop);
};

}  // namespace quendar

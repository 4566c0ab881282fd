#pragma once
// Stands in for a screen that is not built yet: shows the scene's name, and
// leaves for backScene on Escape (the device's Back key). The main menu's
// stand-in has no way back; it lists the scenes to go to instead.
#include <string>
#include <vector>

#include "menus/ButtonList.h"
#include "platform/core/Component.h"

namespace platform {
class Engine;
class GameObject;
}  // namespace platform

namespace quendar {

class ScenePlaceholder : public platform::Component {
public:
    static constexpr const char* kTemplate = "Menus/ScenePlaceholder";

    // Builds the stand-in of sceneName into the scene being built; its root, nullptr when it failed (logged).
    static platform::GameObject* Build(platform::Engine& engine, const std::string& sceneName);

    void VisitSettings(platform::SettingsVisitor& settings) override;
    void Start() override;
    void Update() override;

    // Leaves for backScene; nothing when it is empty.
    void Back();
    // Leaves for a scene, with the miner loading animation when it is the battle.
    void Open(const std::string& scene);

    // Settings.
    std::string sceneName;
    std::string title = "Title";             // its text shows sceneName (see MenuLinks)
    std::string backScene = "MainMenu";      // empty: no way back
    std::string sceneList = "Scenes";        // the container of the scene buttons
    std::vector<std::string> scenes;         // a button for each, in order
    std::string sceneButton = "Menus/ListButton";
    ButtonListLayout layout;
};

}  // namespace quendar

#pragma once
// Stands in for a screen that is not built yet: shows the scene's name, a
// button for each scene it leads on to (as the real screen's exits do), and
// leaves for backScene on Escape (the device's Back key).
#include <string>
#include <vector>

#include "menus/ButtonList.h"
#include "platform/core/Component.h"

namespace platform {
class Engine;
class GameObject;
}  // namespace platform

namespace quendar {

// Where a stand-in leads: its buttons' scenes (empty: the template's) and its way back.
struct PlaceholderExits {
    std::vector<std::string> scenes;
    std::string backScene = "MainMenu";
    bool backToPreviousScene = false;  // back (and the one button) to the scene it was opened from
    bool backOpensGameModes = false;   // the main menu opens on its game-mode panel
};

class ScenePlaceholder : public platform::Component {
public:
    static constexpr const char* kTemplate = "Menus/ScenePlaceholder";

    // Builds the stand-in of sceneName into the scene being built; its root, nullptr when it failed (logged).
    static platform::GameObject* Build(platform::Engine& engine, const std::string& sceneName,
                                       const PlaceholderExits& exits = {});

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
    bool backToPreviousScene = false;        // backScene and the buttons: the scene this one was opened from
    bool backOpensGameModes = false;         // leaving for the main menu opens its game-mode panel
    std::string sceneList = "Scenes";        // the container of the scene buttons
    std::vector<std::string> scenes;         // a button for each, in order
    std::string sceneButton = "Menus/ListButton";
    ButtonListLayout layout;
};

}  // namespace quendar

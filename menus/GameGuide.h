#pragma once
// The scene "GameGuide": pages of the guide, one shown at a time (the objects
// tagged "Panel"), the credits, and the way back to the main menu.
#include <map>
#include <string>

#include "platform/core/Component.h"

namespace platform {
class GameObject;
}

namespace quendar {

class GameGuide : public platform::Component {
public:
    static constexpr const char* kPanelTag = "Panel";

    void VisitSettings(platform::SettingsVisitor& settings) override;
    void Start() override;
    void Update() override;

    // To the main menu through the loading screen (also the Back key).
    void BackButton();
    // Hides every page and shows panel.
    void PickPanel(platform::GameObject* panel);
    void OpenCredits();

    // Settings: the page shown first; button object -> operation (BackButton, OpenCredits);
    // button object -> the page it picks.
    std::string defaultPanel = "DefaultPanel";
    std::map<std::string, std::string> buttons;
    std::map<std::string, std::string> pageButtons;

private:
    void Leave(const std::string& scene);
};

}  // namespace quendar

#pragma once
// The scene "Achievements": a scrolling list of all 44 achievements in value
// order, each card with its English title and description and a check mark
// on those unlocked, and the way back to the main menu (also the Back key).
#include <map>
#include <string>

#include "platform/core/Component.h"

namespace platform {
class GameObject;
}

namespace quendar {

class AchievementsMenu : public platform::Component {
public:
    void VisitSettings(platform::SettingsVisitor& settings) override;
    // Fills the list with one card per achievement.
    void Start() override;
    void Update() override;

    // To the main menu through the loading screen.
    void MainMenuButton();

    // Settings: the list's content object, the card template (an AchievementCard),
    // the grid, and button object -> operation (MainMenuButton).
    std::string content = "List/Content";
    std::string cardTemplate = "Menus/AchievementCard";
    int columns = 2;
    float gap = 16;
    std::map<std::string, std::string> buttons;

private:
    void AddCard(platform::GameObject& list, int index);
};

}  // namespace quendar

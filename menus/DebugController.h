#pragma once
// The developer level list of the "Debug" scene: a button per level name that
// starts that level's battle, and buttons to reset or advance the campaign, to
// try the tournament rival template with the gamer personality and to go back
// to the main menu.
#include <string>
#include <vector>

#include "menus/ButtonList.h"
#include "platform/core/Component.h"

namespace quendar {

class DebugController : public platform::Component {
public:
    static constexpr const char* kRivalLevel = "Tournament/_StandardTemplate";
    static constexpr const char* kGamerPersonality = "Personalities/Gamer";

    void VisitSettings(platform::SettingsVisitor& settings) override;
    void Start() override;

    // Button handlers.
    void LoadLevel(const std::string& name);
    void ResetCampaign();
    void NextLevel();
    void BackToMainMenu();
    void TestGamerPersonality();

    // Settings.
    std::string levelContent = "LevelContent";       // the buttons' container (see MenuLinks)
    std::string levelButton = "Menus/ListButton";    // the template of one level button
    std::vector<std::string> levelNames;             // level names under "Levels/", in order
    ButtonListLayout layout;
    std::string resetCampaignButton;
    std::string nextLevelButton;
    std::string backButton;
    std::string gamerPersonalityButton;

private:
    // Leaves for the battle with the miner loading animation.
    void LoadBattle();
};

}  // namespace quendar

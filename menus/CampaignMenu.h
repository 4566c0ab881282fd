#pragma once
// The campaign menu: the three save slots (SaveSlot cards) and the difficulty
// page of a new campaign. With no campaign save at all it opens on the
// difficulty page with slot 0 selected. Back (Escape) returns to the main
// menu's game-mode panel from either page.
#include <map>
#include <string>

#include "platform/core/Component.h"
#include "progress/CampaignData.h"

namespace quendar {

class CampaignMenu : public platform::Component {
public:
    static constexpr const char* HasSelectedGameModeBeforeKey = "HasSelectedAGameModeBefore";

    // The campaign menu of the scene; nullptr outside it.
    static CampaignMenu* Instance(platform::Engine& engine);

    void VisitSettings(platform::SettingsVisitor& settings) override;
    void Start() override;
    void Update() override;

    // The difficulty page in, the slots out.
    void StartNewCampaignButton();
    // Back from the difficulty page: to the slots, or to the main menu when no campaign save exists.
    void BackButton();
    // The main menu, on its game-mode panel.
    void BackToMainMenuButton();
    // Starts a campaign at the difficulty in the selected slot and plays the intro before its level.
    void StartNewCampaignWithDifficulty(CampaignData::DIFFICULTY difficulty);
    // Whether a difficulty was ever chosen for a new campaign on this install.
    bool HasSelectedAGameModeBefore();
    // Reports the first choice of a difficulty and remembers it was made.
    void SendFirstGameDifficultyAnalytics(CampaignData::DIFFICULTY difficulty);
    // SendFirstGameDifficultyAnalytics unless a difficulty was chosen before.
    void TrackFirstGameDifficultySelect(CampaignData::DIFFICULTY difficulty);

    // Settings: objects (see MenuLinks).
    std::string pickSaveSlotsScreen = "Slots";
    std::string startNewGameScreen = "Difficulty";
    // Button object -> operation (StartNewCampaignButton, BackButton, BackToMainMenuButton,
    // StartNewCampaignNormal, StartNewCampaignHard, StartNewCampaignInsane).
    std::map<std::string, std::string> buttons;

private:
    void ShowDifficultyPage(bool show);
};

}  // namespace quendar

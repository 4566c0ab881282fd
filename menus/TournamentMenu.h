#pragma once
// The "Tournament" scene's switcher: the start screen (a difficulty starts a
// tournament and goes to the ladder), the ladder, the resume screen (a
// running tournament entered from the main menu), the end screen, and the
// avatar picker beside them; the crown counters; and the exits to the main
// menu, the shop and the achievements.
#include <map>
#include <string>

#include "platform/core/Component.h"
#include "progress/CampaignData.h"

namespace quendar {

class TournamentMenu : public platform::Component {
public:
    static constexpr double kLoadingTime = 0.25;

    void VisitSettings(platform::SettingsVisitor& s) override;
    void Start() override;
    // The device's Back key: Back.
    void Update() override;

    // The screen the tournament's state asks for.
    void ShowRelevantScreen();
    void HideScreens();
    void ShowStartScreen();
    void ShowLadderScreen();
    void ShowTournamentScreen();
    void ShowWinLossScreen();
    // Starts a tournament at the difficulty and shows its ladder; nothing (logged) when none can be drawn.
    void StartTournament(CampaignData::DIFFICULTY difficulty);
    void OpenShop();
    void OpenAchievements();
    // The main menu, with its game-mode panel open.
    void Back();
    void ShowAvatarSelection(bool shown);
    // The crown counters: the total over every difficulty, and each difficulty's own.
    void ShowCrowns();

    // Settings: objects (see MenuLinks).
    std::string mainCanvas = "Main";
    std::string startScreen = "StartScreen";
    std::string tournamentScreen = "Ladder";
    std::string resumeScreen = "ResumeScreen";
    std::string tournamentBoard = "Board";
    std::string winLossCanvas = "WinLoss";
    std::string avatarSelection = "AvatarSelection";
    std::string trophyRoom = "TrophyRoom";
    std::string backButton = "BackButton";
    std::string topRightMenu = "TopRightMenu";
    std::string tournamentMusic = "MenuMusic";
    std::string crownsText = "Crowns";
    std::string normalCrowns = "NormalCrowns";
    std::string hardCrowns = "HardCrowns";
    std::string insaneCrowns = "InsaneCrowns";
    // Button object -> operation (StartNormal, StartHard, StartInsane, Resume,
    // OpenShop, OpenAchievements, Back, OpenAvatars, CloseAvatars).
    std::map<std::string, std::string> buttons;

private:
    void Load(const std::string& scene);
    void SetActive(const std::string& path, bool active);
};

}  // namespace quendar

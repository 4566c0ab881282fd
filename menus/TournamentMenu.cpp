/*
 * Decides which of the tournament scene's screens is visible and handles the ways in and out of
 * it. Start loads the saved tournament and then maps its state to a screen. Most screen methods
 * begin with HideScreens, which restores a common baseline, and then switch on just what they
 * need. The buttons and the Back key lead to the same methods, and every exit goes through Load,
 * which starts a loading coroutine.
 */
#include "menus/TournamentMenu.h"

#include "battle/LoadingScreen.h"
#include "menus/MainMenu.h"
#include "menus/MenuLinks.h"
#include "platform/core/Engine.h"
#include "platform/core/Input.h"
#include "platform/core/Log.h"
#include "progress/TournamentData.h"
#include "services/QuendarAnalytics.h"
#include "store/ShopLoader.h"

namespace quendar {

using platform::Log;

void TournamentMenu::VisitSettings(platform::SettingsVisitor& s) {
    s("mainCanvas", mainCanvas);
    s("startScreen", startScreen);
    s("tournamentScreen", tournamentScreen);
    s("resumeScreen", resumeScreen);
    s("tournamentBoard", tournamentBoard);
    s("winLossCanvas", winLossCanvas);
    s("avatarSelection", avatarSelection);
    s("trophyRoom", trophyRoom);
    s("backButton", backButton);
    s("topRightMenu", topRightMenu);
    s("tournamentMusic", tournamentMusic);
    s("crownsText", crownsText);
    s("normalCrowns", normalCrowns);
    s("hardCrowns", hardCrowns);
    s("insaneCrowns", insaneCrowns);
    s("buttons", buttons);
}

void TournamentMenu::Start() {
    using D = CampaignData::DIFFICULTY;
    // The keys are the operation names the buttons setting may refer to, so renaming one here
    // breaks the scene data that uses it.
    MenuLinks::BindButtons(gameObject(), buttons,
                           {{"StartNormal", [this] { StartTournament(D::NORMAL); }},
                            {"StartHard", [this] { StartTournament(D::HARD); }},
                            {"StartInsane", [this] { StartTournament(D::INSANE); }},
                            {"Resume", [this] { ShowLadderScreen(); }},
                            {"OpenShop", [this] { OpenShop(); }},
                            {"OpenAchievements", [this] { OpenAchievements(); }},
                            {"Back", [this] { Back(); }},
                            {"OpenAvatars", [this] { ShowAvatarSelection(true); }},
                            {"CloseAvatars", [this] { ShowAvatarSelection(false); }}});
    // The clock belongs to the engine, so a scale left by an earlier scene would otherwise carry
    // over into this menu.
    engine().clock().SetTimeScale(1);
    ShopLoader::Of(engine()).Load();
    // The screen choice and the crown counters below both read this data, so it has to be loaded
    // before them.
    TournamentData::Of(engine()).Load();
    ShowRelevantScreen();
    // HideScreens does not cover the trophy room, so it is closed separately here.
    SetActive(trophyRoom, false);
    Log::Info(std::string("Is in tournament mode: ") +
              (CampaignData::Of(engine()).IsInTournamentMode() ? "true" : "false"));
    ShowCrowns();
}

void TournamentMenu::Update() {
    if (engine().input().GetKeyDown(platform::Key::Escape)) Back();
}

void TournamentMenu::SetActive(const std::string& path, bool active) { MenuLinks::SetActive(gameObject(), path, active); }

void TournamentMenu::ShowCrowns() {
    // The counters are a snapshot: they must be filled again after a crown is added while the
    // scene stays open.
    const TournamentData& tournament = TournamentData::Of(engine());
    // The headline counter counts every crown won, whatever the difficulty.
    MenuLinks::SetText(gameObject(), crownsText, std::to_string(tournament.TotalCrowns()));
    MenuLinks::SetText(gameObject(), normalCrowns, std::to_string(tournament.crownsNormal));
    MenuLinks::SetText(gameObject(), hardCrowns, std::to_string(tournament.crownsHard));
    MenuLinks::SetText(gameObject(), insaneCrowns, std::to_string(tournament.crownsInsane));
}

void TournamentMenu::ShowRelevantScreen() {
    HideScreens();
    SetActive(mainCanvas, true);
    // Switched on for every state first; the win/loss screen turns it off again.
    SetActive(tournamentMusic, true);
    switch (TournamentData::Of(engine()).GetTournamentState()) {
        case TournamentData::STATE::READY_TO_START: ShowStartScreen(); break;
        case TournamentData::STATE::IN_PROGRESS:
            // Coming from "MainMenu", a running tournament offers the resume screen. Coming from
            // any other scene, such as a finished round or a reload of this one, it goes straight
            // to the ladder.
            if (LoadingScreen::PreviousLevel(engine()) != "MainMenu") ShowLadderScreen();
            else ShowTournamentScreen();
            break;
        case TournamentData::STATE::WIN_LOSS: ShowWinLossScreen(); break;
    }
}

void TournamentMenu::HideScreens() {
    for (const std::string* screen : {&winLossCanvas, &avatarSelection, &tournamentScreen, &tournamentBoard, &resumeScreen,
                                      &startScreen})
        SetActive(*screen, false);
    // The ladder hides these two, so each reset has to bring them back for the other screens.
    SetActive(backButton, true);
    SetActive(topRightMenu, true);
}

void TournamentMenu::ShowStartScreen() {
    HideScreens();
    SetActive(startScreen, true);
    SetActive(tournamentBoard, true);
    Log::Info("Show start screen");
}

void TournamentMenu::ShowLadderScreen() {
    HideScreens();
    SetActive(tournamentScreen, true);
    // Must follow HideScreens, which has just switched both on.
    SetActive(backButton, false);
    SetActive(topRightMenu, false);
    Log::Info("Show ladder screen");
}

void TournamentMenu::ShowTournamentScreen() {
    HideScreens();
    SetActive(resumeScreen, true);
    // The board is shared with the start screen; the ladder does without it.
    SetActive(tournamentBoard, true);
    Log::Info("Show tournament screen");
}

// Does not hide the other screens itself. It relies on ShowRelevantScreen having done so, and a
// new caller would need to call HideScreens first.
void TournamentMenu::ShowWinLossScreen() {
    SetActive(winLossCanvas, true);
    SetActive(tournamentMusic, false);
    Log::Info("Show win loss screen");
}

void TournamentMenu::StartTournament(CampaignData::DIFFICULTY difficulty) {
    // When no tournament could be started, no event is reported and the current screen stays.
    if (!TournamentData::Of(engine()).StartTournament(difficulty)) return;
    QuendarAnalytics::Of(engine()).ReportEvent(QuendarAnalytics::Event::TournamentStart);
    ShowLadderScreen();
}

// The picker lies over the current screen without hiding it, so closing it reveals that screen
// unchanged.
void TournamentMenu::ShowAvatarSelection(bool shown) { SetActive(avatarSelection, shown); }

void TournamentMenu::OpenShop() { Load("Shop"); }

void TournamentMenu::OpenAchievements() { Load("Achievements"); }

void TournamentMenu::Back() {
    // Set before the load begins, so that the main menu finds the flag when its scene starts.
    MainMenu::Of(engine()).startWithPlayMenuOpen = true;
    Load("MainMenu");
}

void TournamentMenu::Load(const std::string& scene) {
    StartCoroutine(LoadingScreen::LoadScene(engine(), scene, false, kLoadingTime));
}

}  // namespace quendar

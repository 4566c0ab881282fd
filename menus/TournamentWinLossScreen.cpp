/*
 * Shows either the win or the loss of a finished tournament and carries out the player's answer. A
 * win is dismissed from Update by a press, while a loss waits for one of two buttons. Leaving for
 * good clears the pending result and saves it, whereas paying spends gems and continues the same
 * tournament. Both then reload the "Tournament" scene, which chooses its screen from the
 * tournament's state.
 */
#include "menus/TournamentWinLossScreen.h"

#include <algorithm>

#include "battle/LoadingScreen.h"
#include "menus/MenuLinks.h"
#include "menus/TournamentMenu.h"
#include "platform/core/Engine.h"
#include "platform/core/Input.h"
#include "progress/TournamentData.h"
#include "services/QuendarAnalytics.h"
#include "store/GemController.h"

namespace quendar {

void TournamentWinLossScreen::VisitSettings(platform::SettingsVisitor& s) {
    s("gemCostToContinue", gemCostToContinue);
    s("winScreen", winScreen);
    s("lossScreen", lossScreen);
    s("gemsToContinueText", gemsToContinueText);
    s("giveUpButton", giveUpButton);
    s("continueButton", continueButton);
}

void TournamentWinLossScreen::Start() {
    MenuLinks::OnClick(gameObject(), giveUpButton, [this] { GiveUp(); });
    MenuLinks::OnClick(gameObject(), continueButton, [this] { ContinueAfterLosing(); });
}

void TournamentWinLossScreen::OnEnable() {
    const bool won = TournamentData::Of(engine()).HasWonTournament();
    MenuLinks::SetActive(gameObject(), winScreen, won);
    MenuLinks::SetActive(gameObject(), lossScreen, !won);
    MenuLinks::SetText(gameObject(), gemsToContinueText, std::to_string(gemCostToContinue));
}

void TournamentWinLossScreen::Update() {
    // Once dismissed, further presses are ignored while the scene loads, so the load is not
    // started twice.
    if (dismissed_ || !TournamentData::Of(engine()).HasWonTournament()) return;
    const platform::Input& input = engine().input();
    const auto& pointers = input.Pointers();
    // The mouse pointer is left out because the button test below covers it.
    const bool touched = std::any_of(pointers.begin(), pointers.end(), [](const platform::Pointer& p) {
        return p.id != platform::Input::kMousePointer && p.phase == platform::PointerPhase::Began;
    });
    if (!input.GetMouseButtonDown(platform::MouseButton::Left) && !touched) return;
    DismissResult();
    Load("Tournament");
}

void TournamentWinLossScreen::GiveUp() {
    Load("Tournament");
    QuendarAnalytics::Of(engine()).ReportEvent(QuendarAnalytics::Event::TournamentGiveUp);
    DismissResult();
}

void TournamentWinLossScreen::ContinueAfterLosing() {
    GemController& gems = GemController::Of(engine());
    // Having exactly the price is enough: 100 gems pay a cost of 100. With 99 nothing is spent and
    // the result stays pending.
    if (gems.Gems() < gemCostToContinue) return Load("Shop");
    gems.SpendGems(gemCostToContinue);  // saved at once
    QuendarAnalytics::Of(engine()).ReportEvent(QuendarAnalytics::Event::TournamentContinue);
    TournamentData::Of(engine()).ContinueTournament();
    Load("Tournament");
}

void TournamentWinLossScreen::DismissResult() {
    dismissed_ = true;
    TournamentData& tournament = TournamentData::Of(engine());
    tournament.shouldShowWinLoss = false;
    // The menu loads the tournament data again when its scene starts, so an unsaved flag would
    // bring this screen back.
    tournament.Save();
}

void TournamentWinLossScreen::Load(const std::string& scene) {
    StartCoroutine(LoadingScreen::LoadScene(engine(), scene, false, TournamentMenu::kLoadingTime));
}

}  // namespace quendar

/*
 * Runs a short bow lesson as a chain of steps held in _state, ending in a won battle and a load of
 * the armory. UpdateFrame and FixedUpdate both call the current step, so a step can run more than
 * once within a frame and has to bear repetition. Only UpdateFrame adds to _timeInState, and
 * ChangeState sets it back to zero, so waits follow the frame clock and not the number of calls.
 * The skip button and the last step both end in CompleteTutorial.
 */
#include "levels/VuzedivoTutorial.h"

#include "battle/BattleScreen.h"
#include "battle/GameController.h"
#include "battle/LoadingScreen.h"
#include "battle/Team.h"
#include "battle/UserInterface.h"
#include "levels/LessonHud.h"
#include "platform/core/Engine.h"

namespace quendar {

using platform::Vec2;
using Type = Unit::Type;

namespace {
// The least time the loading screen shows on the way to the armory.
constexpr double kArmoryLoadingSeconds = 1;
}  // namespace

void VuzedivoTutorial::Start() { _state = &VuzedivoTutorial::Begin; }

void VuzedivoTutorial::FixedUpdate() {
    if (_state) (this->*_state)();
}

void VuzedivoTutorial::UpdateFrame() {
    Level::UpdateFrame();
    UserInterface* input = UserInterface::Instance(engine());
    // Undoes any change of selection in each frame, so the player can't lose control of the
    // archer. Once the archer is gone the weak reference is empty and the selection is left alone.
    if (Unit* archer = _vuzedivo.Get(); archer && input && input->UnitSelected() != archer) input->SetUnitSelected(archer);
    if (_state) (this->*_state)();
    _timeInState += static_cast<float>(engine().clock().DeltaTime());
}

void VuzedivoTutorial::ChangeState(State next) {
    _state = next;
    _timeInState = 0;
}

void VuzedivoTutorial::SkipTutorial() {
    LessonHud::PlaySkipSound(engine());
    CompleteTutorial();
}

// Reached from the skip button and from Finish, in any step. The step goes on running while the
// armory loads, so later calls must find the flag set.
void VuzedivoTutorial::CompleteTutorial() {
    // The last step asks every frame and fixed step: one win and one load are enough.
    if (hasLeft_) return;
    hasLeft_ = true;
    // The lesson is done: the battle ends as won, so its result is a win and not an abandoned battle.
    if (GameController* controller = GameController::Instance(engine())) controller->Win();
    LoadingScreen::LoadLevelAsync(engine(), "Armory", true, kArmoryLoadingSeconds);
}

void VuzedivoTutorial::HideHudForTheLesson() {
    BattleScreen* screen = BattleScreen::Instance(engine());
    if (!screen) return;
    for (BattleScreen::Button& button : screen->unitBuildButtons) button.active = false;
    LessonHud::SetStancesInteractable(engine(), false);
    for (const auto* part : {&screen->deselectButton, &screen->inventoryHud, &screen->economyHudPanel, &screen->leftHudPanel,
                             &screen->rightHudBackingPanel, &screen->rightHudStrategyButtons, &screen->skipTutorialButton})
        LessonHud::Show(*part, false);
}

// ---- Steps ----

void VuzedivoTutorial::Begin() {
    GameController* controller = GameController::Instance(engine());
    if (!controller || !controller->FriendlyTeam() || !controller->EnemyTeam()) return;
    HideHudForTheLesson();
    LessonHud::AddSkipHandler(engine(), [this] { SkipTutorial(); });
    LessonHud::SetPassiveIncome(engine(), false);
    isInRailsTutorial = true;
    Team& friendly = *controller->FriendlyTeam();
    Team& enemy = *controller->EnemyTeam();
    Vec2 middle{};
    // With statues at x 0 and 40 the archer stands at 20 and the enemy at 27. If a statue is
    // missing, the middle stays at zero.
    if (friendly.statue && enemy.statue) middle = (friendly.statue->Position() + enemy.statue->Position()) * 0.5f;
    _vuzedivo = LessonHud::BuildAt(friendly, Type::ARCHER, middle);
    if (Unit* foe = LessonHud::BuildAt(enemy, Type::RIZUVUREVA, middle + Vec2{kEnemyDistance, 0})) {
        // The enemy stands to the right, so it is turned left towards the archer; without its AI
        // it stays there as a target.
        foe->FaceDirection(-1);
        foe->IsAiDisabled(true);
        _enemy1 = foe;
    }
    if (UserInterface* input = UserInterface::Instance(engine()); input && _vuzedivo) {
        input->SetUnitSelected(_vuzedivo.Get());
        input->UpdateStars(1);
        input->UpdateCamera(true);
    }
    if (BattleScreen* screen = BattleScreen::Instance(engine())) screen->HideStartOfGameScroll();
    // With its scroll gone the battle would never start: the lesson starts it itself.
    controller->StartGame();
    ChangeState(&VuzedivoTutorial::ShowEnemy);
}

void VuzedivoTutorial::ShowEnemy() {
    if (_timeInState <= 1) return;
    ShowTutorialMessage("Let's learn how to control the Vuzedivo.", false);
    ChangeState(&VuzedivoTutorial::WaitABitWhileReadingInstructions);
}

void VuzedivoTutorial::WaitABitWhileReadingInstructions() {
    if (_timeInState > 2) ChangeState(&VuzedivoTutorial::WaitABitBeforeShowingHand);
}

void VuzedivoTutorial::WaitABitBeforeShowingHand() {
    if (_timeInState <= 2) return;
    if (BattleScreen* screen = BattleScreen::Instance(engine())) LessonHud::Show(screen->vuzedivoShootTutorial, true);
    ShowTutorialMessage("Swipe with your finger to draw the bow. Release when ready to fire.", false);
    ChangeState(&VuzedivoTutorial::WaitUntilEnemyIsKilled);
}

void VuzedivoTutorial::WaitUntilEnemyIsKilled() {
    BattleScreen* screen = BattleScreen::Instance(engine());
    if (_timeInState > 10 && screen) LessonHud::Show(screen->skipTutorialButton, true);
    // An enemy already removed, or never built, leaves the weak reference empty and counts as
    // killed, so the lesson can't wait for a unit that isn't there.
    if (const Unit* foe = _enemy1.Get(); foe && !foe->IsDead()) return;
    ChangeState(&VuzedivoTutorial::Finish);
}

void VuzedivoTutorial::Finish() {
    ShowTutorialMessage("Awesome! You have completed the Vuzedivo Tutorial.", false);
    if (BattleScreen* screen = BattleScreen::Instance(engine())) LessonHud::Show(screen->vuzedivoShootTutorial, false);
    if (_timeInState > kFinishSeconds) CompleteTutorial();
}

}  // namespace quendar

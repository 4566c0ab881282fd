/*
 * Runs the lesson as a chain of step methods: FixedUpdate calls the one _state points to until
 * that step hands over through ChangeState. The steps share _timeInState for their delays and hold
 * the archer and the lone enemy weakly, so both must be tested for null on each use. They only
 * choose a camera target; UpdateFrame applies it. Begin puts the locks on, and CompleteTutorial
 * takes them off whether the last step or the skip button leads there. Most orders and messages
 * are repeated on each pass, so a step's body has to bear running many times.
 */
#include "levels/RizuvurevaLevelVuzedivoTutorial.h"

#include <algorithm>
#include <array>
#include <utility>

#include "ai/Ai.h"
#include "battle/BattlefieldPresenter.h"
#include "battle/GameCamera.h"
#include "battle/GameController.h"
#include "battle/Team.h"
#include "battle/UserInterface.h"
#include "levels/LessonHud.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "services/QuendarAnalytics.h"
#include "services/RemoteConfig.h"
#include "units/Archer.h"
#include "units/Miner.h"
#include "units/UnitList.h"

namespace quendar {

using platform::Vec2;
using Self = RizuvurevaLevelVuzedivoTutorial;
using Type = Unit::Type;

namespace {

// These names serve both ways: the remote setting is matched against them exactly, and the
// analytics event is built from them. Renaming one changes both.
constexpr std::array<std::pair<Self::Strategy, const char*>, 4> kStrategies = {{
    {Self::Strategy::Standard, "Standard"},
    {Self::Strategy::LessMilitary, "LessMilitary"},
    {Self::Strategy::NeverAttacks, "NeverAttacks"},
    {Self::Strategy::LessMilitaryAndNeverAttacks, "LessMilitaryAndNeverAttacks"},
}};

// The steps by name: the names are the funnel's details.
const std::array<std::pair<Self::State, const char*>, 11> kSteps = {{
    {&Self::Begin, "Begin"},
    {&Self::WaitABitBeforeShowingEnemyRunningIn, "WaitABitBeforeShowingEnemyRunningIn"},
    {&Self::ScrollAndShowRizuvurevaBase, "ScrollAndShowRizuvurevaBase"},
    {&Self::LetsBuildAnVuzedivo, "LetsBuildAnVuzedivo"},
    {&Self::WaitWhileBuildingVuzedivo, "WaitWhileBuildingVuzedivo"},
    {&Self::FocusOnVuzedivo, "FocusOnVuzedivo"},
    {&Self::SelectTheVuzedivo, "SelectTheVuzedivo"},
    {&Self::WaitUntilEnemyIsKilled, "WaitUntilEnemyIsKilled"},
    {&Self::DeselectVuzedivo, "DeselectVuzedivo"},
    {&Self::Finish, "Finish"},
    {&Self::Finished, "Finished"},
}};

constexpr int kMinersGoldAfterTheShot = 50;

// The AI of the unit runs toward the point, climbing to its height early, around the statue, facing its way.
void RunTo(Unit* unit, Vec2 point) {
    if (Ai* ai = unit ? Ai::Of(*unit) : nullptr) ai->RunToPosition(point, true, true, true);
}

}  // namespace

const char* Self::StrategyName(Strategy strategy) {
    for (const auto& [value, name] : kStrategies)
        if (value == strategy) return name;
    return "Standard";
}

// The strategy is settled first because the event name carries it, for example
// "Level3StrategyNeverAttacks". The first step is assigned directly, not through ChangeState, so
// Begin itself is not reported to the funnel.
void Self::Start() {
    SetupLevel3Strategy();
    _state = &Self::Begin;
    QuendarAnalytics::Of(engine()).ReportEvent(std::string("Level3Strategy") + StrategyName(_strategy), {});
}

// A missing config or a name outside the table leaves _strategy as it was, which is Standard
// unless something has set it.
void Self::SetupLevel3Strategy() {
    const RemoteConfig* config = RemoteConfig::Instance(engine());
    if (!config) return;
    for (const auto& [value, name] : kStrategies) {
        if (config->level3AiStrategy != name) continue;
        _strategy = value;
        platform::Log::Info(std::string("Set level 3 strategy to: ") + name);
    }
}

void Self::FixedUpdate() {
    GameController* controller = GameController::Instance(engine());
    // This guard is what lets the steps and their helpers use the controller and both teams
    // without checking them again. It also keeps the lesson still until Start has set a step.
    if (!controller || !controller->FriendlyTeam() || !controller->EnemyTeam() || !_state) return;
    (this->*_state)();
    // Time is added after the step has run. ChangeState zeroes the clock inside that call, so a
    // new step sees one fixed delta on its first pass, for example 0.02 rather than 0.
    _timeInState += static_cast<float>(engine().clock().FixedDeltaTime());
}

void Self::UpdateFrame() {
    Level::UpdateFrame();
    // The target stays in force from step to step until the flag is cleared, so a step that sets
    // none keeps the camera on the last one.
    if (_shouldMoveToACameraPosition) FixCameraToPosition(engine(), _cameraPosition, _lerpRate);
}

bool Self::CanActivateAchievements() { return _state == &Self::Finish; }

bool Self::IsUnitBuildHudEnabled() { return true; }

// Under the two LessMilitary strategies the enemy builds only while strictly behind: with 3
// fighters against 4 it builds, with 4 against 4 it waits. A missing team counts as not behind, so
// it waits then too.
bool Self::ShouldEnemyAiBuildUnits() {
    const bool lessMilitary = _strategy == Strategy::LessMilitary || _strategy == Strategy::LessMilitaryAndNeverAttacks;
    return !lessMilitary || EnemyHasLessMilitary();
}

bool Self::EnemyAllowedToAttack() {
    return _strategy != Strategy::NeverAttacks && _strategy != Strategy::LessMilitaryAndNeverAttacks;
}

bool Self::EnemyHasLessMilitary() const {
    GameController* controller = GameController::Instance(engine());
    if (!controller || !controller->FriendlyTeam() || !controller->EnemyTeam()) return false;
    return controller->EnemyTeam()->militaryPopulation < controller->FriendlyTeam()->militaryPopulation;
}

// A step absent from kSteps yields an empty name, and its funnel entry would be the bare prefix. A
// new step therefore needs a row there.
std::string Self::StateName() const {
    for (const auto& [step, name] : kSteps)
        if (step == _state) return name;
    return "";
}

void Self::ChangeState(State next) {
    // The step is switched before the report, since StateName reads _state: the funnel gets the
    // step being entered, not the one being left.
    _state = next;
    _timeInState = 0;
    LessonHud::ReportStep(engine(), "tutorial_level3_" + StateName());
}

void Self::MoveToCameraPosition(float x, float rate) {
    GameController* controller = GameController::Instance(engine());
    GameCamera* camera = controller ? controller->gameCamera.Get() : nullptr;
    if (camera && controller->screenEdgeLeft && controller->screenEdgeRight) {
        const float half = camera->ScreenWidth() / 2;
        const float low = controller->screenEdgeLeft->transform().Position().x + half;
        const float high = controller->screenEdgeRight->transform().Position().x - half;
        // Half a screen is kept from each edge: with edges at -20 and 20 and a view 10 wide, a
        // wish for 30 becomes 15. If the field is narrower than the view, low exceeds high and the
        // right-hand limit wins: edges 0 and 8 give 5 and 3, so x is 3. Without a camera or edges
        // x is taken as given.
        x = std::min(std::max(x, low), high);
    }
    _cameraPosition = x;
    _lerpRate = rate;
    _shouldMoveToACameraPosition = true;
}

void Self::SkipTutorial() {
    LessonHud::PlaySkipSound(engine());
    if (UserInterface* input = UserInterface::Instance(engine())) input->DeselectUnit();
    CompleteTutorial();
}

void Self::CompleteTutorial() {
    // A second press of the skip button, or a skip in the very step that completes, ends nothing more.
    if (_state == &Self::Finished) return;
    _shouldMoveToACameraPosition = false;
    if (BattleScreen* screen = BattleScreen::Instance(engine())) LessonHud::Show(screen->vuzedivoShootTutorial, false);
    HideTutorialMessage();
    ToggleStuffForTutorial(false);
    // A skip can come before Finish has given the archer its AI back, so it is done here as well.
    if (Unit* archer = _vuzedivo.Get()) archer->IsAiDisabled(false);
    ChangeState(&Self::Finished);
}

void Self::ToggleStuffForTutorial(bool on) {
    // "off" stands for the ordinary battle: whatever the lesson hides or locks gets this value,
    // and only the skip button, the enemy side's AI switch and isInRailsTutorial follow "on".
    const bool off = !on;
    LessonHud::SetStancesInteractable(engine(), off);
    if (UserInterface* input = UserInterface::Instance(engine())) input->isUnitSelectionEnabled = off;
    if (BattleScreen* screen = BattleScreen::Instance(engine())) {
        LessonHud::Show(screen->archerJoystick, off);
        LessonHud::Show(screen->deselectButton, off);
        LessonHud::Show(screen->inventoryHud, off);
        LessonHud::Show(screen->skipTutorialButton, on);
    }
    if (GameController* controller = GameController::Instance(engine()); controller && controller->EnemyTeam())
        controller->EnemyTeam()->IsAiDisabled = on;
    // Not tied to the flag, yet it matters only when the lesson ends: Begin calls this method
    // before _enemy1 is set. A surviving enemy then starts to think for itself.
    if (Unit* enemy = _enemy1.Get(); enemy && !enemy->IsDead()) enemy->IsAiDisabled(false);
    LessonHud::SetBuildButtonsInteractable(engine(), off);
    LessonHud::SetPassiveIncome(engine(), off);
    isInRailsTutorial = on;
}

// ---- Helpers ----

void Self::EnemyToTheMiddle() {
    GameController& controller = *GameController::Instance(engine());
    const Combatant* left = controller.FriendlyTeam()->statue;
    const Combatant* right = controller.EnemyTeam()->statue;
    if (!left || !right) return;
    const Vec2 middle = (left->Position() + right->Position()) * 0.5f;
    RunTo(_enemy1.Get(), {middle.x - 2, middle.y - 0.5f});
}

BattleScreen::Button* Self::ArcherButton() const {
    // Looked up again on each use rather than kept, as the pointer leads into the screen's own
    // list of buttons.
    BattleScreen* screen = BattleScreen::Instance(engine());
    return screen && screen->unitBuildButtons.size() > 2 ? &screen->unitBuildButtons[2] : nullptr;
}

void Self::SetFriendlyMinersGold(int gold) {
    for (Combatant* c : GameController::Instance(engine())->FriendlyTeam()->units)
        if (auto* miner = dynamic_cast<Miner*>(AsUnit(c))) miner->goldInBag = gold;
}

// With false every unit becomes selectable again, not just those changed before. Units that join
// later are not touched until the next call.
void Self::SetFriendlySelectable(bool onlyArchers) {
    for (Combatant* c : GameController::Instance(engine())->FriendlyTeam()->units)
        if (Unit* unit = AsUnit(c)) unit->isSelectable = !onlyArchers || unit->type == Type::ARCHER;
}

// ---- Steps ----

void Self::Begin() {
    ToggleStuffForTutorial(true);
    LessonHud::AddSkipHandler(engine(), [this] { SkipTutorial(); });
    // Has to follow ToggleStuffForTutorial(true), which shows this button. It stays hidden until
    // the shooting step has lasted a while.
    if (BattleScreen* screen = BattleScreen::Instance(engine())) LessonHud::Show(screen->skipTutorialButton, false);
    Team& enemy = *GameController::Instance(engine())->EnemyTeam();
    const Vec2 at{enemy.WallX() + 3, BattlefieldPresenter::PercentDownBattleField(DistanceToLineUpDownBattlefield)};
    if (Unit* foe = LessonHud::BuildAt(enemy, Type::RIZUVUREVA, at)) {
        foe->FaceDirection(-1);
        // The fighter's own AI would compete with the lesson, which moves it through RunTo. If
        // none could be built, _enemy1 stays empty and the shooting step ends on its first pass.
        foe->IsAiDisabled(true);
        _enemy1 = foe;
    }
    ChangeState(&Self::WaitABitBeforeShowingEnemyRunningIn);
}

void Self::WaitABitBeforeShowingEnemyRunningIn() {
    if (_timeInState <= 4) return;
    ChangeState(&Self::ScrollAndShowRizuvurevaBase);
    ShowTutorialMessage("The Rizuvureva are here!", false);
}

void Self::ScrollAndShowRizuvurevaBase() {
    // Aimed anew on each pass, so the view follows the fighter as it runs.
    if (Unit* foe = _enemy1.Get()) MoveToCameraPosition(foe->Position().x, 0.02f);
    EnemyToTheMiddle();
    if (_timeInState > 4.5f) ChangeState(&Self::LetsBuildAnVuzedivo);
}

void Self::LetsBuildAnVuzedivo() {
    EnemyToTheMiddle();
    ShowTutorialMessage("Let's build an Vuzedivo!", false);
    Team& friendly = *GameController::Instance(engine())->FriendlyTeam();
    MoveToCameraPosition(friendly.WallX(), 0.01f);
    BattleScreen::Button* button = ArcherButton();
    if (_timeInState > 1 && button) {
        // The locks disabled all build buttons; after a second this one alone is opened, so an
        // archer is the only thing to build.
        button->interactable = true;
        LessonHud::PointArrowAtButton(engine(), *button);
    }
    if (_timeInState > 3) LessonHud::SlowDown(engine());
    // Until an archer is queued the step repeats, slowed down after three seconds. The time scale
    // must go back to 1 on the way out, or the later steps would run slowly too.
    if (friendly.NumberOfUnitsInBuildQueue(Type::ARCHER) == 0) return;
    engine().clock().SetTimeScale(1);
    ChangeState(&Self::WaitWhileBuildingVuzedivo);
}

void Self::WaitWhileBuildingVuzedivo() {
    BattleScreen::Button* button = ArcherButton();
    // The cancel mark is hidden while the archer trains, since cancelling it would leave this step
    // waiting for a unit that does not come. It returns once the archer is there.
    if (button) button->cancelShown = false;
    EnemyToTheMiddle();
    Team& friendly = *GameController::Instance(engine())->FriendlyTeam();
    friendly.BuildTimeModifier = 2;
    if (_timeInState > 0.5f) ShowTutorialMessage("The Vuzedivo is training.", false);
    Unit* archer = LessonHud::FirstOfKind(friendly, Type::ARCHER);
    if (!archer) return;
    if (button) {
        button->cancelShown = true;
        // Locked again so that no second archer is ordered during the lesson.
        button->interactable = false;
    }
    _vuzedivo = archer;
    archer->IsAiDisabled(true);
    // Only the height changes: x is kept and the archer is put 30 percent of the way down the
    // field.
    archer->SetPosition({archer->Position().x, BattlefieldPresenter::PercentDownBattleField(0.3f)});
    ChangeState(&Self::FocusOnVuzedivo);
    HideTutorialMessage();
    // Undoes the 2 set on each waiting pass, so later training runs at the normal modifier.
    friendly.BuildTimeModifier = 1;
}

void Self::FocusOnVuzedivo() {
    EnemyToTheMiddle();
    Unit* archer = _vuzedivo.Get();
    const Combatant* statue = GameController::Instance(engine())->FriendlyTeam()->statue;
    // The archer waits 7.5 to the right of its own statue: a statue at x -30 sends it to -22.5.
    // The step ends by time, after 8 seconds, not on arrival.
    if (archer && statue) RunTo(archer, statue->Position() + Vec2{7.5f, 0});
    if (archer) MoveToCameraPosition(archer->Position().x, 0.02f);
    if (_timeInState > 8) ChangeState(&Self::SelectTheVuzedivo);
}

void Self::SelectTheVuzedivo() {
    EnemyToTheMiddle();
    ShowTutorialMessage("Select the Vuzedivo", false);
    UserInterface* input = UserInterface::Instance(engine());
    if (input) input->isUnitSelectionEnabled = true;
    // Repeated on each pass, so a unit that joins meanwhile is barred from selection as well.
    SetFriendlySelectable(true);
    Unit* archer = _vuzedivo.Get();
    if (archer) MoveToCameraPosition(archer->Position().x, 0.02f);
    if (_timeInState > 0.5f && archer) LessonHud::PointArrowAtWorld(engine(), archer->UnitCenter());
    if (_timeInState > 3) LessonHud::SlowDown(engine());
    const Combatant* selected = input ? input->UnitSelected() : nullptr;
    if (selected && selected != archer) input->DeselectUnit();
    // The selection is read again because the line above may just have cleared it. Only the
    // lesson's archer lets the step go on.
    if (!input || !archer || input->UnitSelected() != archer) return;
    // Selecting is shut off again so that the player keeps the archer through the shooting. The
    // units' own isSelectable flags are restored below, but this switch stays off until the lesson
    // ends.
    input->isUnitSelectionEnabled = false;
    _shouldMoveToACameraPosition = false;
    engine().clock().SetTimeScale(1);
    ChangeState(&Self::WaitUntilEnemyIsKilled);
    HideTutorialMessage();
    LessonHud::HideArrow(engine());
    SetFriendlySelectable(false);
}

void Self::WaitUntilEnemyIsKilled() {
    Unit* archer = _vuzedivo.Get();
    Unit* foe = _enemy1.Get();
    // The target is kept running toward a point 7 to the right of the archer, wherever the player
    // moves it, so it comes within view instead of staying at mid-field.
    if (foe && archer) RunTo(foe, archer->Position() + Vec2{7, 0});
    BattleScreen* screen = BattleScreen::Instance(engine());
    if (screen) LessonHud::Show(screen->archerJoystick, false);
    // Bags are emptied on each pass, so miners bring nothing home while the player practises; the
    // hit then puts kMinersGoldAfterTheShot in each bag.
    SetFriendlyMinersGold(0);
    if (_timeInState > 1) {
        if (screen) LessonHud::Show(screen->vuzedivoShootTutorial, true);
        ShowTutorialMessage("Swipe your finger and release to fire the bow.", false);
    }
    UserInterface* input = UserInterface::Instance(engine());
    // Should the selection be lost, the archer is picked again, so the player cannot drop control
    // before the shot lands.
    if (input && archer && input->UnitSelected() != archer) input->SetUnitSelected(archer);
    // A way out for a player who cannot hit. By now the time scale, the build modifier and the
    // units' selectability are already restored, so CompleteTutorial need not undo them.
    if (_timeInState > 10 && screen) LessonHud::Show(screen->skipTutorialButton, true);
    // An enemy whose object is already gone counts as killed; waiting for IsDead alone could hang
    // the lesson.
    if (foe && !foe->IsDead()) return;
    HideTutorialMessage();
    SetFriendlyMinersGold(kMinersGoldAfterTheShot);
    ChangeState(&Self::DeselectVuzedivo);
}

void Self::DeselectVuzedivo() {
    BattleScreen* screen = BattleScreen::Instance(engine());
    if (screen) {
        // The previous step may have shown the skip button after its 10 seconds; it goes away now
        // that the hard part is done.
        LessonHud::Show(screen->skipTutorialButton, false);
        LessonHud::Show(screen->vuzedivoShootTutorial, false);
    }
    if (_timeInState > 0.8f && screen) {
        LessonHud::Show(screen->deselectButton, true);
        ShowTutorialMessage("Nice shot! Tap here to deselect the Vuzedivo.", false);
    }
    if (_timeInState > 1.2f && screen) LessonHud::PointArrowAtObject(engine(), screen->deselectButton.Get());
    const UserInterface* input = UserInterface::Instance(engine());
    // The step before no longer runs, so nothing selects the archer again and letting go of it
    // sticks.
    if (input && input->UnitSelected()) return;
    HideTutorialMessage();
    ChangeState(&Self::Finish);
}

// The closing runs on one clock: the message after 1 second, the archer's AI after 1.5, the camera
// released at 3, and the locks lifted after 4.
void Self::Finish() {
    Unit* archer = _vuzedivo.Get();
    // The cast gives null for a lost archer as well, so the bow is levelled only while there is
    // one.
    if (auto* bow = dynamic_cast<Archer*>(archer)) bow->Aim(0);
    const Combatant* statue = GameController::Instance(engine())->FriendlyTeam()->statue;
    if (_timeInState < 3 && statue)
        MoveToCameraPosition(statue->Position().x, 0.005f);
    else
        _shouldMoveToACameraPosition = false;
    if (_timeInState > 1) ShowTutorialMessage("Awesome! Now let's finish them off!", false);
    if (_timeInState > 1.5f && archer) archer->IsAiDisabled(false);
    if (_timeInState > 4) CompleteTutorial();
}

// An empty resting step: FixedUpdate goes on calling it, and CompleteTutorial recognises by it
// that the lesson is already over.
void Self::Finished() {}

}  // namespace quendar

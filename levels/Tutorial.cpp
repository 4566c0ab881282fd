/*
 * Leads the player through the first battle as a state machine whose current step is a pointer to
 * a member function. FixedUpdate runs that step once both teams exist; the step looks at the
 * battle, gives its hints and calls ChangeState when its goal is met. Waits are measured by T from
 * the last Stamp, and the steps call Stamp themselves, so a step entered without one goes on
 * counting from an earlier moment. SkipTutorial leaves this chain from the outside and lands in
 * Finish, which does nothing.
 */
#include "levels/Tutorial.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

#include "battle/BattlefieldPresenter.h"
#include "battle/GameCamera.h"
#include "battle/GameController.h"
#include "battle/Mine.h"
#include "battle/Mines.h"
#include "battle/Team.h"
#include "battle/UserInterface.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/physics/Rigidbody.h"
#include "platform/store/PreferenceStore.h"
#include "platform/store/Preferences.h"
#include "units/Miner.h"
#include "units/UnitList.h"

namespace quendar {

using platform::Log;

namespace {

// Gold under which the skip button goes: the player has spent the first miner's price.
constexpr int kSkipGoldLine = 150;
// The miner lesson ends once the friendly gold passes this.
constexpr int kMinedEnough = 100;
// The gold the player gets for the two Rizuvureva.
constexpr int kGoldForRizuvureva = 250;

// StateName looks the current step up here by comparing member pointers. A step without a row
// still runs, but its name comes back empty.
const std::pair<Tutorial::State, const char*> kStateNames[] = {
    {&Tutorial::Begin, "Begin"},
    {&Tutorial::BuildMiner, "BuildMiner"},
    {&Tutorial::SelectMiner, "SelectMiner"},
    {&Tutorial::MineGold, "MineGold"},
    {&Tutorial::DeselectMiner, "DeselectMiner"},
    {&Tutorial::BuildTwoRizuvureva, "BuildTwoRizuvureva"},
    {&Tutorial::Attack, "Attack"},
    {&Tutorial::SwipeToMoveScreenAndLookAtEnemyCastle, "SwipeToMoveScreenAndLookAtEnemyCastle"},
    {&Tutorial::KillTheStatue, "KillTheStatue"},
    {&Tutorial::WaitToShowTipForBuildingUnits, "WaitToShowTipForBuildingUnits"},
    {&Tutorial::HideBolsterArmyMessage, "HideBolsterArmyMessage"},
    {&Tutorial::TipDefend, "TipDefend"},
    {&Tutorial::HideDefend, "HideDefend"},
    {&Tutorial::PrepareToFinish, "PrepareToFinish"},
    {&Tutorial::Finish, "Finish"},
};

bool IsMiner(const Combatant* unit) { return unit && unit->type == UnitType::MINER; }

}  // namespace

Tutorial::Tutorial() = default;

// Only picks the first step and wires the skip button; the work on teams and HUD waits for Begin,
// which FixedUpdate calls once both teams are there.
void Tutorial::Start() {
    state = &Tutorial::Begin;
    LessonHud::AddSkipHandler(engine(), [this] { SkipTutorial(); });
    LessonHud::ReportStep(engine(), "tutorial_start");
}

void Tutorial::FixedUpdate() {
    GameController* controller = GameController::Instance(engine());
    // Friendly() and Enemy() dereference without a test, so this check must stay ahead of the step
    // call. Until it passes, the lesson simply waits in its current step.
    if (!controller || !controller->FriendlyTeam() || !controller->EnemyTeam() || !state) return;
    (this->*state)();
    // The enemy never saves up while it has an army on the field.
    if (Enemy().militaryPopulation >= 2) Enemy().SetGold(0);
}

void Tutorial::LoadAi() {
    Level::LoadAi();
    if (BattleScreen* screen = Screen()) LessonHud::Show(screen->inventoryHud, false);
}

// The block button is hidden again after the base's work in each call, so it stays hidden even if
// something shows it in between.
void Tutorial::UpdateFrame() {
    Level::UpdateFrame();
    if (BattleScreen* screen = Screen()) LessonHud::Show(screen->minerBlockButton, false);
}

std::string Tutorial::StateName() const {
    for (const auto& [step, name] : kStateNames)
        if (step == state) return name;
    return "";
}

// ---- Step machinery ----

float Tutorial::T() { return static_cast<float>(engine().clock().Time()) - stateChangeTime; }

void Tutorial::Stamp() { stateChangeTime = static_cast<float>(engine().clock().Time()); }

// Does not touch the timer. SelectMiner moves on without a stamp, for example, so MineGold still
// counts from the moment the miner was found and may give its hints at once.
void Tutorial::ChangeState(State next, const std::string& detail) {
    state = next;
    if (!detail.empty()) LessonHud::ReportStep(engine(), detail);
}

Team& Tutorial::Friendly() { return *GameController::Instance(engine())->FriendlyTeam(); }

Team& Tutorial::Enemy() { return *GameController::Instance(engine())->EnemyTeam(); }

BattleScreen* Tutorial::Screen() { return BattleScreen::Instance(engine()); }

void Tutorial::ShowSkipButton(bool shown) {
    if (BattleScreen* screen = Screen()) LessonHud::Show(screen->skipTutorialButton, shown);
}

Combatant* Tutorial::SelectedUnit() {
    UserInterface* input = UserInterface::Instance(engine());
    return input ? input->UnitSelected() : nullptr;
}

void Tutorial::SelectUnit(Combatant* unit) {
    if (UserInterface* input = UserInterface::Instance(engine())) input->SetUnitSelected(unit);
}

void Tutorial::GiveEnemyItsArmy() {
    for (UnitType kind : {UnitType::ARCHER, UnitType::MINER, UnitType::MINER}) Enemy().BuildUnit(kind, true, nullptr, nullptr);
}

// Can be called from the button at a moment when FixedUpdate has checked nothing, so it tests the
// controller and both teams itself before building. Both sides get their units at once, the state
// goes straight to Finish, and the HUD is given back to the player.
void Tutorial::SkipTutorial() {
    LessonHud::PlaySkipSound(engine());
    GameController* controller = GameController::Instance(engine());
    if (controller && controller->FriendlyTeam() && controller->EnemyTeam()) {
        GiveEnemyItsArmy();
        for (UnitType kind : {UnitType::MINER, UnitType::MINER, UnitType::RIZUVUREVA, UnitType::RIZUVUREVA})
            Friendly().BuildUnit(kind, true, nullptr, nullptr);
    }
    ShowSkipButton(false);
    state = &Tutorial::Finish;
    isInRailsTutorial = false;
    HideTutorialMessage();
    EnableAllInteractions();
    LessonHud::ReportStep(engine(), "tutorial_skip");
}

// ---- The steps ----

void Tutorial::Begin() {
    if (BattleScreen* screen = Screen()) {
        // Index 1 is the Rizuvureva button; it stays off until BuildTwoRizuvureva turns it on, so
        // the first gold can't go there.
        if (screen->unitBuildButtons.size() > 1) screen->unitBuildButtons[1].enabled = false;
    }
    LessonHud::SetStancesInteractable(engine(), false);
    Stamp();
    LessonHud::SetPassiveIncome(engine(), false);
    isInRailsTutorial = true;
    const int seen = platform::Preferences(engine()).GetInt(kSeenKey);
    Log::Info(std::string(kSeenKey) + ": " + std::to_string(seen));
    // Nothing is offered on a first run: the key becomes 1 only when KillTheStatue stores it.
    if (seen == 1) ShowSkipButton(true);
    ChangeState(&Tutorial::BuildMiner, "tutorial_build_miner");
}

// Waits for a miner to appear on the field, prompting the player while none is there or in the
// queue. The message goes away as soon as one is queued, and the step ends when it has been built.
void Tutorial::BuildMiner() {
    if (Friendly().Gold() < kSkipGoldLine) ShowSkipButton(false);
    bool foundMiner = false;
    // Walks a copy of the unit list, so the loop stays valid if the team's own list changes while
    // a unit is handled.
    for (Combatant* unit : std::vector<Combatant*>(Friendly().units)) {
        if (!IsMiner(unit)) continue;
        foundMiner = true;
        ChangeState(&Tutorial::SelectMiner, "tutorial_select_miner");
        Stamp();
        // Straight behind the wall, low on the field, where the lesson's arrow can reach it.
        const float y = BattlefieldPresenter::BattlefieldTop +
                        0.8f * (BattlefieldPresenter::BattlefieldBottom - BattlefieldPresenter::BattlefieldTop);
        // The height is four fifths of the way from top to bottom: with a top of 0 and a bottom of
        // 10, y is 8. With the wall at x 20, the miner stands at 17. The position is read first so
        // that the remaining coordinate is kept.
        platform::Vec3 at = unit->transform().Position();
        at.x = Friendly().WallX() - 3;
        at.y = y;
        unit->transform().SetPosition(at);
        ShowSkipButton(false);
    }
    BattleScreen* screen = Screen();
    // The prompt needs a second of waiting and an empty miner queue; otherwise the else branch
    // hides it, also in the very step in which the miner was found.
    if (!foundMiner && T() > 1 && Friendly().NumberOfUnitsInBuildQueue(UnitType::MINER) == 0) {
        if (screen && !screen->unitBuildButtons.empty()) LessonHud::PointArrowAtButton(engine(), screen->unitBuildButtons[0]);
        ShowTutorialMessage("tutorial_build_miner", false);
    } else {
        HideTutorialMessage();
    }
}

// Hints come in two stages, the text after one second and the arrow after two and a half, both
// counted from the finding of the miner. The arrow points at the first unit in the team's list.
void Tutorial::SelectMiner() {
    if (T() > 1) ShowTutorialMessage("tutorial_select_miner", false);
    if (T() > 2.5f && !Friendly().units.empty())
        if (const Unit* first = AsUnit(Friendly().units.front())) LessonHud::PointArrowAtWorld(engine(), first->UnitCenter());
    Combatant* selected = SelectedUnit();
    if (!selected) return;
    // Another kind of unit is logged and the step stays, because the next steps need a Miner for
    // mining by hand.
    if (!IsMiner(selected)) {
        Log::Error("Somehow selected something that wasn't a miner: " + std::string(Combatant::TypeName(selected->type)));
        return;
    }
    Log::Info("Selected: " + std::string(minerSelected ? "MINER" : "none"));
    Miner* miner = AsUnit<Miner>(selected);
    minerSelected = miner;
    // Kept before the next assignment overwrites it; MineGold puts it back when the mining is
    // done.
    originalAmountMinedPerHit = miner->amountMinedPerHit;
    // Three swings fill the bag.
    miner->amountMinedPerHit = miner->bagSize / 3 + 1;
    if (BattleScreen* screen = Screen()) LessonHud::Show(screen->minerBlockButton, false);
    ChangeState(&Tutorial::MineGold, "tutorial_mine_gold");
}

// Keeps the miner under control and points at what the player needs next, until the bag is full or
// the friendly gold is above kMinedEnough. Either one is enough, so gold already in hand can end
// the step too.
void Tutorial::MineGold() {
    Miner* miner = minerSelected.Get();
    if (T() > 1) ShowTutorialMessage("tutorial_mine_gold", false);
    if (T() > 1 && miner) {
        // Finds the closest mine by squared distance, which gives the same order as the true
        // distance without a root. Offsets of 3 and 4 give 25, which beats offsets of 6 and 0 with
        // 36.
        const Mine* nearest = nullptr;
        float best = std::numeric_limits<float>::max();
        if (Mines* mines = GameController::Instance(engine())->GetMines())
            for (const Mine* mine : mines->mines) {
                const platform::Vec3 a = mine->transform().Position(), b = miner->transform().Position();
                const float d = (a.x - b.x) * (a.x - b.x) + (a.y - b.y) * (a.y - b.y);
                if (d < best) best = d, nearest = mine;
            }
        const platform::Rigidbody* body = miner->Body();
        const platform::Vec2 v = body ? body->velocity() : platform::Vec2{};
        BattleScreen* screen = Screen();
        // In reach of the nearest mine the arrow shows the action button. Out of reach it shows
        // the joystick, but only while the miner is almost still, so a player already on the way
        // is not prompted.
        if (screen && nearest && miner->CanMine(*nearest))
            LessonHud::PointArrowAtObject(engine(), screen->minerActionButton.Get());
        else if (screen && std::sqrt(v.x * v.x + v.y * v.y) < 0.1f)
            LessonHud::PointArrowAtObject(engine(), screen->minerJoystickKnob.Get());
    }
    // A miner let go too early is taken back at once; letting go is the next step's lesson.
    if (!SelectedUnit() && miner) SelectUnit(miner);
    if (!miner || !(miner->IsBagFull() || Friendly().Gold() > kMinedEnough)) return;
    Log::Info("Deselect because: " + std::string(miner->IsBagFull() ? "bag full" : "bag not full") +
              ", gold " + std::to_string(Friendly().Gold()));
    Stamp();
    // Ends the quickened mining from SelectMiner, so the miner works at its own rate for the rest
    // of the battle.
    miner->amountMinedPerHit = originalAmountMinedPerHit;
    ChangeState(&Tutorial::DeselectMiner, "tutorial_deselect_miner");
}

void Tutorial::DeselectMiner() {
    if (T() > 1) {
        ShowTutorialMessage("tutorial_deselect_miner", false);
        if (BattleScreen* screen = Screen()) LessonHud::PointArrowAtObject(engine(), screen->deselectButton.Get());
    }
    // The goal is simply that nothing is selected, and it is tested from the first call on, even
    // before the hint has been shown.
    if (SelectedUnit()) return;
    Stamp();
    // Sets the gold instead of adding to it, so the player starts the next step with the same 250
    // however much was mined.
    Friendly().SetGold(kGoldForRizuvureva);
    ChangeState(&Tutorial::BuildTwoRizuvureva, "tutorial_build_rizuvureva");
}

void Tutorial::BuildTwoRizuvureva() {
    if (T() <= 1) return;
    BattleScreen* screen = Screen();
    // Counts the Rizuvureva on the field plus everything in the queue, whatever its kind. One on
    // the field and one in the queue make 2, so the prompt is no longer renewed.
    const int n = Friendly().NumberOfUnitsOfType(UnitType::RIZUVUREVA) + static_cast<int>(Friendly().buildQueue.size());
    if (n <= 1) {
        ShowTutorialMessage("tutorial_build_rizuvureva_1", false);
        if (screen && screen->unitBuildButtons.size() > 1 &&
            Friendly().NumberOfUnitsInBuildQueue(UnitType::RIZUVUREVA) == 0)
            LessonHud::PointArrowAtButton(engine(), screen->unitBuildButtons[1]);
    }
    // Swaps the two build buttons: the second opens and the miner's closes, which keeps the gold
    // for the units asked for.
    if (screen && screen->unitBuildButtons.size() > 1) {
        screen->unitBuildButtons[1].enabled = true;
        screen->unitBuildButtons[0].enabled = false;
    }
    // Queued units don't count here; exactly two have to stand on the field before the lesson
    // moves on.
    if (Friendly().NumberOfUnitsOfType(UnitType::RIZUVUREVA) != 2) return;
    HideTutorialMessage();
    Stamp();
    ChangeState(&Tutorial::Attack, "tutorial_attack");
}

void Tutorial::Attack() {
    BattleScreen* screen = Screen();
    if (T() > 6) {
        ShowTutorialMessage("tutorial_attack", false);
        if (screen) {
            // Begin switched the stance buttons off; just this one opens now, and the others wait
            // until the player has attacked.
            screen->attackButton.interactable = true;
            LessonHud::PointArrowAtButton(engine(), screen->attackButton);
        }
    }
    if (Friendly().stance != Team::Stance::ATTACK) return;
    Stamp();
    LessonHud::SetStancesInteractable(engine(), true);
    ChangeState(&Tutorial::SwipeToMoveScreenAndLookAtEnemyCastle, "tutorial_swipe");
}

// Ends when the enemy statue comes into view or after eight seconds, whichever is first. A missing
// camera or statue therefore can't hold the lesson up.
void Tutorial::SwipeToMoveScreenAndLookAtEnemyCastle() {
    if (T() > 2) {
        SelectUnit(nullptr);
        ShowTutorialMessage("tutorial_swipe", false);
        if (BattleScreen* screen = Screen()) LessonHud::Show(screen->swipeAnimation, true);
    }
    GameController* controller = GameController::Instance(engine());
    const GameCamera* camera = controller->gameCamera.Get();
    // In view means left of the screen's right edge. With the camera at x 50 and a screen 20 wide,
    // the edge is at 60, so a statue at 58 counts and one at 62 does not.
    const bool statueInView = camera && Enemy().statue &&
                              Enemy().statue->transform().Position().x < camera->CameraX() + camera->ScreenWidth() / 2;
    if (!statueInView && T() <= 8) return;
    engine().clock().SetTimeScale(1);
    if (BattleScreen* screen = Screen()) LessonHud::Show(screen->swipeAnimation, false);
    Stamp();
    // The enemy gets its army only now, so the earlier steps run without these units in the way.
    GiveEnemyItsArmy();
    Friendly().BuildUnit(UnitType::MINER, true, nullptr, nullptr);
    ChangeState(&Tutorial::KillTheStatue, "tutorial_kill_statue");
}

// For five seconds the message stays and any selection is dropped again. Then the controls are
// opened and the lesson is stored as seen, here and not in Finish, so leaving during the later
// tips still counts as having been through it.
void Tutorial::KillTheStatue() {
    if (T() < 5) {
        ShowTutorialMessage("tutorial_kill_statue", false);
        SelectUnit(nullptr);
        return;
    }
    HideTutorialMessage();
    EnableAllInteractions();
    Stamp();
    platform::Preferences(engine()).SetInt(kSeenKey, 1);
    platform::Preferences(engine()).Save();
    ChangeState(&Tutorial::WaitToShowTipForBuildingUnits, "");
}

void Tutorial::WaitToShowTipForBuildingUnits() {
    // Both must hold: more than ten seconds since the controls were opened and at least two
    // friendly units lost. A player who loses fewer stays in this step without a tip.
    if (T() <= 10 || Friendly().unitsLost <= 1) return;
    ShowTutorialMessage("tutorial_build_up", false);
    Stamp();
    ChangeState(&Tutorial::HideBolsterArmyMessage, "");
}

void Tutorial::HideBolsterArmyMessage() {
    BattleScreen* screen = Screen();
    if (screen && screen->unitBuildButtons.size() > 1) LessonHud::PointArrowAtButton(engine(), screen->unitBuildButtons[1]);
    if (T() <= 4) return;
    HideTutorialMessage();
    Stamp();
    ChangeState(&Tutorial::TipDefend, "tutorial_tip_defend");
}

// Advises retreat when the attack is going badly: at least four units lost, the stance still on
// attack and a military population of 2 or less. The step ends on the defend stance, whether the
// tip led to it or the player chose it alone.
void Tutorial::TipDefend() {
    BattleScreen* screen = Screen();
    Team& friendly = Friendly();
    if (friendly.unitsLost > 3 && friendly.stance == Team::Stance::ATTACK && friendly.militaryPopulation <= 2) {
        ShowTutorialMessage("tutorial_defend_tip", false);
        if (screen) {
            LessonHud::PointArrowAtButton(engine(), screen->defendButton);
            // Leaves defending as the one stance to press; the buttons are all opened again once
            // it is taken.
            screen->defendButton.interactable = true;
            screen->attackButton.interactable = false;
            screen->garrisonButton.interactable = false;
        }
    }
    if (friendly.stance != Team::Stance::DEFEND) return;
    Stamp();
    LessonHud::SetStancesInteractable(engine(), true);
    // Pointed once more with no time to stay: the arrow goes at the next step.
    if (screen) screen->PointTutorialArrowAt(screen->ScreenPosition(screen->defendButton), 0, 0);
    ChangeState(&Tutorial::HideDefend, "");
}

void Tutorial::HideDefend() {
    HideTutorialMessage();
    if (T() > 4) ChangeState(&Tutorial::PrepareToFinish, "");
}

void Tutorial::PrepareToFinish() {
    HideTutorialMessage();
    isInRailsTutorial = false;
    ChangeState(&Tutorial::Finish, "tutorial_finish");
}

// The resting state. It is empty but not null, so FixedUpdate keeps passing its check and goes on
// emptying the enemy's gold.
void Tutorial::Finish() {}

}  // namespace quendar

#pragma once
// The first level's lesson, one step at a time: build a miner, take control of
// it, mine by hand, let it go, build two Rizuvureva, attack, look along the
// field at the enemy's statue and knock it down; tips on building up and on
// defending follow, and then the battle goes on as a plain one. The steps run
// each fixed step; each move to a new step may report a funnel step. A player
// who has finished the lesson before may skip it with the HUD's skip button.
#include <string>

#include "levels/LessonHud.h"
#include "levels/Level.h"

namespace quendar {

class Miner;

class Tutorial : public Level {
public:
    // A step of the lesson: run once each fixed step while it is the current one.
    using State = void (Tutorial::*)();

    // The preference that is 1 once the player has been through the lesson.
    static constexpr const char* kSeenKey = "hasSeenTheTutorial";

    Tutorial();
    void Start() override;
    void FixedUpdate() override;
    void LoadAi() override;
    void UpdateFrame() override;

    // The skip button: the lesson's armies at once, and straight on to the plain battle.
    void SkipTutorial();
    // The current step's name ("Begin" ... "Finish").
    std::string StateName() const;

    State state = nullptr;
    platform::Weak<Miner> minerSelected;
    float stateChangeTime = 0;
    int originalAmountMinedPerHit = 0;

    // The steps, in the lesson's order.
    void Begin();
    void BuildMiner();
    void SelectMiner();
    void MineGold();
    void DeselectMiner();
    void BuildTwoRizuvureva();
    void Attack();
    void SwipeToMoveScreenAndLookAtEnemyCastle();
    void KillTheStatue();
    void WaitToShowTipForBuildingUnits();
    void HideBolsterArmyMessage();
    void TipDefend();
    void HideDefend();
    void PrepareToFinish();
    void Finish();

private:
    BattleScreen* Screen();
    void ShowSkipButton(bool shown);
    // The unit under the player's control, and taking one (none lets go).
    Combatant* SelectedUnit();
    void SelectUnit(Combatant* unit);
    // Seconds of game clock since the last stamp.
    float T();
    void Stamp();
    // Makes next the current step and reports detail as a funnel step, unless it is empty.
    void ChangeState(State next, const std::string& detail);
    // The friendly team and the enemy team; the steps run only while both exist.
    Team& Friendly();
    Team& Enemy();
    // The enemy gets an archer and two miners at once.
    void GiveEnemyItsArmy();
};

}  // namespace quendar

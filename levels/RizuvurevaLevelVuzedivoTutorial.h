#pragma once
// The campaign's third battle with its archer lesson: a lone enemy sword
// fighter runs in, the player builds an archer, takes control of it and shoots
// the sword fighter down, lets it go, and the battle goes on as any other.
// While the lesson runs the enemy side's strategy is off, the stances, spells
// and the other build buttons are locked and no statue pays passive income.
// Afterwards the enemy builds and attacks by the strategy the remote setting
// "level3AiStrategy" names. The steps run each fixed step; each change of step
// is a funnel step "tutorial_level3_" + the step's name.
#include <string>

#include "battle/BattleScreen.h"
#include "levels/Level.h"
#include "platform/core/Object.h"

namespace quendar {

class RizuvurevaLevelVuzedivoTutorial : public Level {
public:
    // How the enemy builds and attacks once the lesson is over.
    enum class Strategy { Standard = 0, LessMilitary = 1, NeverAttacks = 2, LessMilitaryAndNeverAttacks = 3 };
    // One step of the lesson.
    using State = void (RizuvurevaLevelVuzedivoTutorial::*)();

    // The share of the way down the battlefield band where the lone sword fighter comes in.
    static constexpr float DistanceToLineUpDownBattlefield = 0.5f;

    // The value name of a strategy ("Standard", "LessMilitary", ...).
    static const char* StrategyName(Strategy strategy);

    void Start() override;
    void FixedUpdate() override;

    // Hooks.
    void UpdateFrame() override;
    // Only during the lesson's last step.
    bool CanActivateAchievements() override;
    // Always: the build buttons work while the lesson slows the battle down.
    bool IsUnitBuildHudEnabled() override;
    bool ShouldEnemyAiBuildUnits() override;
    bool EnemyAllowedToAttack() override;

    // The remote setting's strategy when it names one; the lesson's own otherwise.
    void SetupLevel3Strategy();
    // Goes to the step, restarts its clock and reports it to the funnel.
    void ChangeState(State next);
    // The camera eases toward x (kept where the view stays on the field) at rate each frame.
    void MoveToCameraPosition(float x, float rate);
    // The skip button: lets go of the controlled unit and completes the lesson.
    void SkipTutorial();
    // Ends the lesson: the battle's controls come back and the step becomes Finished.
    void CompleteTutorial();
    // The lesson's locks on, or off again.
    void ToggleStuffForTutorial(bool on);
    // The current step's name; empty before the first.
    std::string StateName() const;

    // The steps, in order.
    void Begin();
    void WaitABitBeforeShowingEnemyRunningIn();
    void ScrollAndShowRizuvurevaBase();
    void LetsBuildAnVuzedivo();
    void WaitWhileBuildingVuzedivo();
    void FocusOnVuzedivo();
    void SelectTheVuzedivo();
    void WaitUntilEnemyIsKilled();
    void DeselectVuzedivo();
    void Finish();
    void Finished();

    float _timeInState = 0;
    State _state = nullptr;
    platform::Weak<Unit> _vuzedivo, _enemy1;
    bool _shouldMoveToACameraPosition = false;
    float _cameraPosition = 0;
    float _lerpRate = 0;
    Strategy _strategy = Strategy::Standard;

private:
    // The lone sword fighter runs to just before the middle of the field.
    void EnemyToTheMiddle();
    // The build button of the archer (slot 2); nullptr when the HUD has none.
    BattleScreen::Button* ArcherButton() const;
    // Whether the enemy side has fewer fighting units than the player's.
    bool EnemyHasLessMilitary() const;
    void SetFriendlyMinersGold(int gold);
    void SetFriendlySelectable(bool onlyArchers);
};

}  // namespace quendar

#pragma once
// The stand-alone archer lesson: one archer under the player's control between
// the statues and one enemy sword fighter standing still before it; the player
// draws the bow and shoots it down, and the lesson ends with a win and goes on
// to the armory. The steps run each frame and again each fixed step.
#include "levels/Level.h"
#include "platform/core/Object.h"

namespace quendar {

class VuzedivoTutorial : public Level {
public:
    // One step of the lesson.
    using State = void (VuzedivoTutorial::*)();

    // Where the enemy stands, to the right of the archer.
    static constexpr float kEnemyDistance = 7;
    // Seconds the last step shows its message before the lesson ends.
    static constexpr float kFinishSeconds = 3;

    void Start() override;
    void FixedUpdate() override;
    // The base's; then the archer is kept under control and the step runs.
    void UpdateFrame() override;

    // The skip button: the lesson ends at once.
    void SkipTutorial();
    // The battle is won and the armory is loaded; once, however often it is asked.
    void CompleteTutorial();

    // The steps, in order.
    void Begin();
    void ShowEnemy();
    void WaitABitWhileReadingInstructions();
    void WaitABitBeforeShowingHand();
    void WaitUntilEnemyIsKilled();
    void Finish();

    float _timeInState = 0;
    State _state = nullptr;
    platform::Weak<Unit> _vuzedivo, _enemy1;

private:
    void ChangeState(State next);
    void HideHudForTheLesson();
    bool hasLeft_ = false;
};

}  // namespace quendar

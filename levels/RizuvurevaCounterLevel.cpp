/*
 * Steers the enemy side by a day clock that Start sets to zero and UpdateFrame moves on by the
 * frame's delta. The order to attack or defend is given anew each frame, and hasBeenAgroed stays
 * set once damage has been seen, so a wounded enemy does not go back to defending. Winning is
 * judged apart from the sun, from the two teams and this level's spawn groups.
 */
#include "levels/RizuvurevaCounterLevel.h"

#include <algorithm>

#include "battle/GameBackgroundMusic.h"
#include "battle/GameController.h"
#include "battle/Team.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Engine.h"
#include "platform/core/Settings.h"

namespace quendar {

void RizuvurevaCounterLevel::VisitSettings(platform::SettingsVisitor& s) {
    Level::VisitSettings(s);
    day.VisitSettings(s);
}

void RizuvurevaCounterLevel::Start() {
    day.timeElapsed = 0;
    // The battle music runs out at sunset rather than looping through the attack.
    GameController* controller = GameController::Instance(engine());
    if (controller && controller->music && controller->music->Source()) controller->music->Source()->loop = false;
}

void RizuvurevaCounterLevel::LoadBackground() {
    Level::LoadBackground();
    day.Make(engine(), SunClock::kSun);
}

void RizuvurevaCounterLevel::DestroyBackground() {
    Level::DestroyBackground();
    SunClock::Destroy(engine());
}

void RizuvurevaCounterLevel::UpdateFrame() {
    Level::UpdateFrame();
    // The clock moves before the team check, so the day goes on even while there is no enemy team
    // to command.
    day.Advance(static_cast<float>(engine().clock().DeltaTime()));
    GameController* controller = GameController::Instance(engine());
    Team* enemy = controller ? controller->EnemyTeam() : nullptr;
    if (!enemy) return;
    if (enemy->lastTeamDamagedTime > 0) hasBeenAgroed = true;
    if (_hasStartedAttacking || day.HasSet() || hasBeenAgroed) {
        enemy->Attack();
        StartedAttackingOnAnAttackAtSunsetLevel();
    } else {
        enemy->Defend();
    }
}

void RizuvurevaCounterLevel::UpdateWinCondition() {
    GameController* controller = GameController::Instance(engine());
    if (!controller || !controller->FriendlyTeam() || !controller->EnemyTeam()) return;
    const Combatant* statue = controller->FriendlyTeam()->statue;
    // True for an empty list too: a level without spawn groups is won as soon as the enemy's
    // military population is 0.
    const bool allSpawned = std::all_of(enemyTeam.spawnGroups.begin(), enemyTeam.spawnGroups.end(),
                                        [](const SpawnGroup& group) { return group.hasSpawned; });
    // The statue comes first, so losing it in the same frame as the last enemy falls counts as a
    // defeat.
    if (statue && statue->IsDead())
        controller->Lose();
    else if (controller->EnemyTeam()->militaryPopulation == 0 && allSpawned)
        controller->Win();
}

}  // namespace quendar

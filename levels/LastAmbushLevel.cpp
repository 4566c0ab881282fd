/*
 * Adds a sun clock to the ordinary level: the clock is made after the scenery, advanced after the
 * base update and destroyed after the scenery. The base update is what reaches the win test here,
 * so that test sees the clock as the previous frame left it.
 */
#include "levels/LastAmbushLevel.h"

#include "battle/GameController.h"
#include "battle/Team.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"

namespace quendar {

void LastAmbushLevel::VisitSettings(platform::SettingsVisitor& s) {
    Level::VisitSettings(s);
    day.VisitSettings(s);
}

void LastAmbushLevel::LoadBackground() {
    Level::LoadBackground();
    day.Make(engine(), SunClock::kSun);
    platform::Log::Info("Create background");
}

void LastAmbushLevel::DestroyBackground() {
    platform::Log::Info("Destory background");
    Level::DestroyBackground();
    SunClock::Destroy(engine());
}

void LastAmbushLevel::UpdateFrame() {
    Level::UpdateFrame();
    day.Advance(static_cast<float>(engine().clock().DeltaTime()));
    GameController* controller = GameController::Instance(engine());
    if (controller && controller->EnemyTeam()) controller->EnemyTeam()->Attack();
}

void LastAmbushLevel::UpdateWinCondition() {
    GameController* controller = GameController::Instance(engine());
    if (!controller || !controller->FriendlyTeam() || !controller->EnemyTeam()) return;
    const Combatant* statue = controller->FriendlyTeam()->statue;
    // The dead statue is tested first, so a frame in which both conditions hold counts as a loss.
    if (statue && statue->IsDead())
        controller->Lose();
    else if (day.HasSet() && controller->EnemyTeam()->militaryPopulation == 0)
        controller->Win();
}

}  // namespace quendar

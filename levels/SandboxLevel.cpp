/*
 * Keeps both armies attacking and the camera on the fight, and decides the battle by head count
 * alone. Each frame runs the whole mission step first and then adds its own orders, while the win
 * test replaces the mission's rule, so neither sunset nor statues matter to the result.
 */
#include "levels/SandboxLevel.h"

#include "battle/GameCamera.h"
#include "battle/GameController.h"
#include "battle/Team.h"
#include "platform/core/Engine.h"

namespace quendar {

void SandboxLevel::UpdateFrame() {
    SagaLevel::UpdateFrame();
    GameController* controller = GameController::Instance(engine());
    if (!controller || !controller->FriendlyTeam() || !controller->EnemyTeam()) return;
    // These orders come after SagaLevel::UpdateFrame so that they override a stance it may have
    // set in the same frame.
    controller->FriendlyTeam()->Attack();
    controller->EnemyTeam()->Attack();
    if (GameCamera* camera = _camera.Get()) camera->SetCameraPosition(FightCentreX(), 1);
}

// Needs both teams to exist, which UpdateFrame checks before calling. Armies averaging x 10 and x
// 30 put the camera at 20.
float SandboxLevel::FightCentreX() const {
    GameController* controller = GameController::Instance(engine());
    const Team& friendly = *controller->FriendlyTeam();
    const Team& enemy = *controller->EnemyTeam();
    if (friendly.militaryPopulation > 0 && enemy.militaryPopulation > 0)
        return (friendly.AverageMilitaryPositionX() + enemy.AverageMilitaryPositionX()) / 2;
    return (friendly.WallX() + enemy.WallX()) / 2;
}

void SandboxLevel::UpdateWinCondition() {
    GameController* controller = GameController::Instance(engine());
    if (!controller || !controller->FriendlyTeam() || !controller->EnemyTeam()) return;
    // Both sides' first units are still arriving.
    if (engine().clock().TimeSinceSceneLoad() <= 2) return;
    // The loss is tested first, so a field emptied on both sides is lost.
    if (controller->FriendlyTeam()->GetPopulation() == 0) controller->Lose();
    if (controller->EnemyTeam()->GetPopulation() == 0) controller->Win();
}

}  // namespace quendar

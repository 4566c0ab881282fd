/*
 * Two stateless questions about one side: a horizontal distance check between the foe's army and
 * the statue, and a lookup of which side the computer plays.
 */
#include "ai/SpellTargets.h"

#include <cmath>

#include "battle/GameController.h"
#include "battle/Team.h"

namespace quendar {

bool SpellTargets::EnemyAttacksWithin(const Team& team, float reach) {
    const Team* foe = team.enemyTeam;
    if (!foe || !team.statue || foe->stance != Team::Stance::ATTACK) return false;
    return std::fabs(foe->AverageMilitaryPositionX() - team.statue->Position().x) < reach;
}

float SpellTargets::DamageFactorOf(platform::Engine& engine, const Team& team) {
    const GameController* controller = GameController::Instance(engine);
    // Without a controller the factor stays 1.
    return controller && controller->EnemyTeam() == &team ? kEnemyDamageFactor : 1.0f;
}

}  // namespace quendar

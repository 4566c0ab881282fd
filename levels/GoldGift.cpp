/*
 * Pays timed gold to both teams: GiveDue walks the gifts in list order, pays those whose time the
 * spawn-group clock has passed and marks them, so calling it repeatedly pays a gift only once.
 */
#include "levels/GoldGift.h"

#include "battle/GameController.h"
#include "battle/Team.h"
#include "levels/Level.h"
#include "platform/core/Settings.h"

namespace quendar {

void GoldGift::VisitSettings(platform::SettingsVisitor& s) {
    s("friendlyAmount", friendlyAmount);
    s("enemyAmount", enemyAmount);
    s("time", time);
    s("message", message);
    s("hasGifted", hasGifted);
}

void GoldGift::GiveDue(Level& level, std::vector<GoldGift>& gifts) {
    GameController* controller = GameController::Instance(level.engine());
    // Gold after the result would only show a message over the end screens.
    if (!controller || controller->HasEnded() || !controller->FriendlyTeam() || !controller->EnemyTeam()) return;
    for (GoldGift& gift : gifts) {
        // The clock must be past the time, not just at it: a gift with time 30 waits at 30.0 and
        // is paid on the first call after.
        if (gift.hasGifted || static_cast<float>(gift.time) >= level.spawnGroupTimer) continue;
        controller->FriendlyTeam()->SetGold(controller->FriendlyTeam()->Gold() + gift.friendlyAmount);
        controller->EnemyTeam()->SetGold(controller->EnemyTeam()->Gold() + gift.enemyAmount);
        gift.hasGifted = true;
        level.ShowTutorialMessage(gift.message, false);
        level.Invoke("DelayedHideMessage", 5);
    }
}

}  // namespace quendar

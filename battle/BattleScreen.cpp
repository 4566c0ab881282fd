/*
 * Finds the live battle screen and records animator triggers, counted so that repeats of one name
 * still show.
 */
#include "battle/BattleScreen.h"

#include "battle/BattleRegistry.h"

namespace quendar {

BattleScreen* BattleScreen::Instance(platform::Engine& engine) { return BattleRegistry::Of(engine).hud; }

void BattleScreen::Animator::SetTrigger(const std::string& trigger) {
    lastTrigger = trigger;
    ++triggerCount;
}

}  // namespace quendar

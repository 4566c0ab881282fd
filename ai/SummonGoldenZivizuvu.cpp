/*
 * Sounds the cast before it looks for the team, so a caster without one is heard but builds
 * nothing.
 */
#include "ai/SummonGoldenZivizuvu.h"

#include "battle/Team.h"
#include "platform/core/Engine.h"
#include "services/SoundManager.h"

namespace quendar {

void SummonGoldenZivizuvu::Begin() {
    Spell::Begin();
    SoundManager::PlaySoundUserInterface(engine(), "GoldenZivizuvu", 1);
    if (Team* team = CasterTeam()) team->BuildUnit(UnitType::ZIVIZUVU_GOLD, true, nullptr, nullptr);
}

}  // namespace quendar

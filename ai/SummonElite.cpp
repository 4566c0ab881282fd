/*
 * Runs the base cast, plays one interface sound, then orders the units one by one from the
 * caster's team; without a team only the sound remains.
 */
#include "ai/SummonElite.h"

#include "battle/Team.h"
#include "platform/core/Engine.h"
#include "services/SoundManager.h"

namespace quendar {

void SummonElite::Begin() {
    Spell::Begin();
    SoundManager::PlaySoundUserInterface(engine(), "SummonElite", 1);
    Team* team = CasterTeam();
    if (!team) return;
    for (int i = 0; i < ZIVIZUVUS; ++i) team->BuildUnit(UnitType::ZIVIZUVU_ELITE, true, nullptr, nullptr);
    for (int i = 0; i < ARCHERS; ++i) team->BuildUnit(UnitType::ARCHER_ELITE, true, nullptr, nullptr);
}

}  // namespace quendar

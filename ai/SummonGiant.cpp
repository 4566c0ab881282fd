/*
 * After the base cast, orders one giant leader, skipped without a team.
 */
#include "ai/SummonGiant.h"

#include "battle/Team.h"

namespace quendar {

void SummonGiant::Begin() {
    Spell::Begin();
    if (Team* team = CasterTeam()) team->BuildUnit(UnitType::GIANT_LEADER, true, nullptr, nullptr);
}

}  // namespace quendar

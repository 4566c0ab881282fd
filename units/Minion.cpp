/*
 * Gives the minion the shared fighter drag rule with a decrease of 0.
 */
#include "units/Minion.h"

#include "units/FighterDrag.h"

namespace quendar {

void Minion::UpdateDrag() { FighterDrag::Apply(*this, 0); }

}  // namespace quendar

/*
 * Overrides Stun with an empty body, so stunning changes nothing here.
 */
#include "units/King.h"

namespace quendar {

void King::Stun(float t, bool shouldFall) {}

}  // namespace quendar

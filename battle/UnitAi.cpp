/*
 * Stores the point a unit is sent to and clears its reached flag, even when the point is
 * unchanged.
 */
#include "battle/UnitAi.h"

namespace quendar {

void UnitAi::SetWaypoint(platform::Vec2 point) {
    waypoint = point;
    reachedWaypoint = false;
}

}  // namespace quendar

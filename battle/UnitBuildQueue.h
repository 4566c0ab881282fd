#pragma once
// One queued unit of a team's build queue (Team::UnitBuildQueue).
#include "units/Unit.h"

namespace quendar {

struct UnitBuildQueue {
    Unit::Type type = Unit::Type::MINION;
    float timeRemaining = 0;  // s; the head of the queue counts it down
    float buildTime = 0;      // s; the build time it was queued with
};

}  // namespace quendar

#pragma once
// One queued unit of a team's build queue (Team::UnitBuildQueue).
#include "store/UnitType.h"

namespace quendar {

struct UnitBuildQueue {
    UnitType type = UnitType::MINION;
    float timeRemaining = 0;  // s; the head of the queue counts it down
    float buildTime = 0;      // s; the build time it was queued with
};

}  // namespace quendar

#pragma once
// Switches its object off secondsToWait of game time after StartTimer.
#include "battle/SetInActiveAfterTime.h"

namespace quendar {

class SetInActiveAfterTimeOnDemand : public SetInActiveAfterTime {
public:
    void OnEnable() override {}
    void StartTimer();
};

}  // namespace quendar

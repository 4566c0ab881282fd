#pragma once
// Switches its object off secondsToWait of game time after each enabling.
#include "platform/core/Component.h"
#include "platform/core/Routine.h"

namespace quendar {

class SetInActiveAfterTime : public platform::Component {
public:
    void VisitSettings(platform::SettingsVisitor& s) override;
    void OnEnable() override;

    float secondsToWait = 1;

protected:
    platform::Routine DeactivateAfterWait();
};

}  // namespace quendar

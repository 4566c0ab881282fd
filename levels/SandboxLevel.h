#pragma once
// A free battle: both armies always attack, the camera follows the fight, and
// the last side with units wins. Meant for the SANDBOX level type, which has no statues.
#include "levels/SagaLevel.h"

namespace quendar {

class SandboxLevel : public SagaLevel {
public:
    void UpdateFrame() override;
    void UpdateWinCondition() override;

private:
    // Where the camera looks: between the two armies, or between the walls when a side has none.
    float FightCentreX() const;
};

}  // namespace quendar

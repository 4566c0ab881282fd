#pragma once
// A sunset battle: the enemy always attacks, and the player wins by holding
// out until the sun has set and then clearing the enemy army.
#include "levels/Level.h"
#include "levels/SunClock.h"

namespace quendar {

class LastAmbushLevel : public Level {
public:
    void VisitSettings(platform::SettingsVisitor& s) override;
    void LoadBackground() override;
    void DestroyBackground() override;
    void UpdateFrame() override;
    void UpdateWinCondition() override;

    SunClock day;
};

}  // namespace quendar

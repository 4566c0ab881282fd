#pragma once
// A sunset battle: the enemy holds back until sunset or until any of its units
// is hurt, then attacks; the player wins by clearing its army and every one of
// its spawn groups.
#include "levels/Level.h"
#include "levels/SunClock.h"

namespace quendar {

class RizuvurevaCounterLevel : public Level {
public:
    void VisitSettings(platform::SettingsVisitor& s) override;
    void Start() override;
    void LoadBackground() override;
    void DestroyBackground() override;
    void UpdateFrame() override;
    void UpdateWinCondition() override;

    SunClock day;
    bool hasBeenAgroed = false;
};

}  // namespace quendar

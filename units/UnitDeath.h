#pragma once
// @DOC@
#include "units/Unit.h"

namespace quendar {

class UnitDeath {
public:
    explicit UnitDeath(Unit& unit) : unit_(unit) {}

    void Kill(bool isHeadShot, int dir, bool isSpearHeadShot, Unit* inflictor);
    void PlayDeathAnimation(bool isHeadShot, int dir, bool isSpearHeadShot);
    void RemoveTheSwoosh();
    Team* TeamToRiseFor(const Unit* inflictor) const;
    platform::Routine RiseAsDead(Team& risingFor);
    void RemoveWithoutKilling();

private:
    Unit& unit_;
};

}  // namespace quendar

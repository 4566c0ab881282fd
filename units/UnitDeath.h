#pragma once
// A unit's death: leaving its side, the death animation, the corpse, and
// rising as the dead for a side with a raising skin. The unit owns one.
#include "units/Unit.h"

namespace quendar {

class UnitDeath {
public:
    explicit UnitDeath(Unit& unit) : unit_(unit) {}

    // Unit::Kill: the unit dies and lies as a corpse, or rises for a side with a raising skin.
    void Kill(bool isHeadShot, int dir, bool isSpearHeadShot, Unit* inflictor);
    // Clears the weapon's swoosh, shortly after death.
    void RemoveTheSwoosh();
    // Unit::RemoveWithoutKilling: leaves the field at once, without a death.
    void RemoveWithoutKilling();

private:
    void LeaveTheField();
    void PlayDeathAnimation(bool isHeadShot, int dir, bool isSpearHeadShot);
    Team* TeamToRiseFor(const Unit* inflictor) const;
    platform::Routine RiseAsDead(Team& risingFor);

    Unit& unit_;
};

}  // namespace quendar

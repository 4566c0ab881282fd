#pragma once
// The boss of the giant boss level: a giant of a fixed size, with a death of
// its own (no corpse is removed and nothing rises).
#include "units/Giant.h"

namespace quendar {

class GiantBoss : public Giant {
public:
    // The skeleton back at its template size before the unit's frame work.
    void UpdateFrame() override;
    // Off its side and its colliders, then a death animation; the body stays.
    void Kill(bool isHeadShot, int dir, bool isSpearHeadShot, Unit* inflictor) override;
};

}  // namespace quendar

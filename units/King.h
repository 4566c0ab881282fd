#pragma once
// The King: a unit that is never stunned.
#include "units/Unit.h"

namespace quendar {

class King : public Unit {
public:
    void Stun(float t, bool shouldFall) override;
};

}  // namespace quendar

#pragma once
// A combatant's x on the field, read straight from its transform. The one kind of
// combatant (Unit) answers Position with exactly this read, and finally so; the
// side's per-step loops ask it of every unit several times a step, where the
// virtual call cost more than the read.
#include "battle/Combatant.h"
#include "platform/core/Transform.h"

namespace quendar {

// Position().x, without the virtual call.
inline float PlaceX(const Combatant& unit) { return unit.transform().Position().x; }

}  // namespace quendar

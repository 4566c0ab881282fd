#pragma once
// The golden zivizuvu: one for the casting side, announced.
#include "ai/Spell.h"

namespace quendar {

class SummonGoldenZivizuvu : public Spell {
public:
    void Begin() override;
};

}  // namespace quendar

#pragma once
// The ancient giant: one giant leader for the casting side, without a sound.
#include "ai/Spell.h"

namespace quendar {

class SummonGiant : public Spell {
public:
    void Begin() override;
};

}  // namespace quendar

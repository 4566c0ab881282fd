#pragma once
// The elite: four elite zivizuvus and four elite archers for the casting side.
#include "ai/Spell.h"

namespace quendar {

class SummonElite : public Spell {
public:
    static constexpr int ZIVIZUVUS = 4;
    static constexpr int ARCHERS = 4;

    void Begin() override;
};

}  // namespace quendar

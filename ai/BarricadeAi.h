#pragma once
// The barricade's decision object: a barricade stands and decides nothing.
#include "ai/Ai.h"

namespace quendar {

class BarricadeAi : public Ai {
public:
    using Ai::Ai;
    void Update() override {}
};

}  // namespace quendar

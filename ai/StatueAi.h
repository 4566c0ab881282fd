#pragma once
// The statue's decision object: a statue stands and decides nothing.
#include "ai/Ai.h"

namespace quendar {

class StatueAi : public Ai {
public:
    using Ai::Ai;
    void Update() override {}
};

}  // namespace quendar

#pragma once
// The training haste: while it is active the head of its side's build queue
// trains many times faster (Team reads it) and the build buttons pulse.
#include "ai/Spell.h"

namespace quendar {

class TrainingHaste : public Spell {
public:
    void Begin() override;
};

}  // namespace quendar

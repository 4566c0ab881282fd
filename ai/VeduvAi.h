#pragma once
// The healer's choice: its target is a hurt unit of its own side (itself
// included), the one with the smallest share of health it has sampled; its
// "attack" heals it. The step is the base step.
#include "ai/Ai.h"

namespace quendar {

class Veduv;

class VeduvAi : public Ai {
public:
    explicit VeduvAi(Veduv& veduv);

    void UpdateTarget() override;
    bool CanAttack(Unit* target, Unit& unit) override;

    // Whether a friend may be healed at all: alive, out of the wall, hurt, not a statue.
    bool NeedsHealing(const Unit& friendUnit) const;
};

}  // namespace quendar

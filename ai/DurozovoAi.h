#pragma once
// The mage's step: the base step (its attack is the stun blast), then a
// summon whenever it may and is neither retreating nor garrisoned. It attacks
// from afar: its reach is its blast's, on either side, with no facing test.
#include "ai/Ai.h"

namespace quendar {

class Durozovo;

class DurozovoAi : public Ai {
public:
    explicit DurozovoAi(Durozovo& durozovo);

    void Update() override;
    float AttackFromRange() override;
    bool InAgroRange(Unit* target, Unit& unit) override;
    bool CanAttack(Unit* target, Unit& unit) override;

    // Neither running away nor garrisoned.
    bool ShouldCastSummon();

private:
    Durozovo& durozovo_;
};

}  // namespace quendar

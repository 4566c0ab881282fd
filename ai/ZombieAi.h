#pragma once
// The dead's step: they always advance and never run away. In order: the
// target, a pounce when the target's attack spot is 3 ahead, a dead giant's
// summoning wave, then attack, chase a target in agro range, stand mid-field
// (the Kai giant), hold the waypoints (DEFEND stance on a DEFENCE level), or
// march on the enemy's wall at the same height. The runners and the Kai
// prefer archers and miners; a Kai never goes for a barricade.
#include "ai/Ai.h"

namespace quendar {

class Zombie;

class ZombieAi : public Ai {
public:
    // A pounce starts when the target's spot is this far ahead of the unit, within the tolerances.
    static constexpr float POUNCE_AHEAD = 3, POUNCE_TOLERANCE = 0.5f, POUNCE_LEVEL = 0.3f;
    static constexpr float POUNCE_LEAD = 1.2f, POUNCE_POWER_PER_UNIT = 40;
    static constexpr float CRAWL_REACH = 1.5f;

    explicit ZombieAi(Zombie& zombie);

    // Overridden operations of Ai, in slot order.
    bool ShouldStandAsCasterInMiddleOfTheMap() override;
    void Update() override;
    bool ShouldWalkStraightForwardAtSameYLevel() override { return true; }
    bool ShouldStandBehindAUnitInAnotherFormation() override;
    bool ShouldStandBehindAFollowUnit() override;
    bool AlwaysAttacks() override;
    bool NeedsToRunAway() override { return false; }
    float AttackFromRange() override;
    bool InAgroRange(Unit* target, Unit& unit) override;
    bool CanAttack(Unit* target, Unit& unit) override;
    float AiDistance(Unit& target, Unit& unit) override;

    // Whether the target's attack spot lies where a pounce lands.
    bool IsInPounceReach(Unit& target);

private:
    // On a DEFENCE level in DEFEND stance the dead hold their waypoints.
    bool IsDefending() const;
    void DefendMode();

    Zombie& zombie_;
};

}  // namespace quendar

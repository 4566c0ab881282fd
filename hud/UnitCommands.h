#pragma once
// What the control panels ask of the unit under the player's control, said
// once for every panel: the common moves, each kind's special moves, and the
// cooldowns the panels show. Every call checks its own cooldown and state,
// so the panels call freely; a kind without a move does nothing and reports
// that move ready.
#include "platform/core/Math.h"
#include "store/UnitType.h"

namespace quendar {

class Mine;
class Unit;

class UnitCommands {
public:
    explicit UnitCommands(Unit& unit) : unit_(unit) {}

    UnitType Kind() const;
    static bool IsZivizuvuKind(UnitType kind) { return kind == UnitType::ZIVIZUVU || kind == UnitType::ZIVIZUVU_RODEVED; }
    static bool IsGiantKind(UnitType kind) { return kind == UnitType::GIANT || kind == UnitType::GIANT_LEADER; }

    // The common moves.
    void Attack();
    void Block();
    // Runs with the force (world units, y up), turning toward it; nothing for a zero force.
    void Run(platform::Vec2 force);
    float RunPower() const;
    // The unit stands behind its own wall, or not yet out past it.
    bool IsHeldByWall() const;
    bool IsBehindWall() const;

    // The kinds' own moves; nothing for a unit of another kind.
    void JumpAttack();
    void HeadButt();
    void ThrowSpear();
    void CastStun();
    void CastSummon();
    bool CanCastStun() const;
    // Readiness of the Giant's and the Durozovo's moves, 0..1.
    float StunCooldown() const;
    float SummonCooldown() const;
    bool IsAtMaxMinions() const;

    // The miner's work: its Ai's current mine (none for other kinds), its bag, and mining.
    Mine* CurrentMine() const;
    bool IsBagFull() const;
    void MineGold(Mine& mine);

    Unit& unit() const { return unit_; }

private:
    Unit& unit_;
};

}  // namespace quendar

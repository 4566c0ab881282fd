#pragma once
// The archer's own step: it never follows a formation leader and never
// blocks. It aims at its target with a lead on the target's run, draws while
// the shot can reach, looses once fully drawn and aimed, and keeps its
// distance; an opponent-controlled archer also kites. On the wall (a castle
// archer) it slides along the wall to its target's height and shoots only
// while manned (CastleArchers).
#include "ai/Ai.h"
#include "platform/core/Engine.h"
#include "platform/core/Math.h"

namespace quendar {

class Archer;

class ArcherAi : public Ai {
public:
    explicit ArcherAi(Archer& archer);

    // Overridden slots, in slot order.
    void Update() override;
    platform::Vec2 GetTargetAttackSpot() override;
    platform::Vec2 AdjustXSoWeDontRunToBehindWall(platform::Vec2 position) override;
    bool IsCloseEnoughToAdjustYTowardsTarget(Unit& unit, platform::Vec2 targetPoint) override;
    bool InAgroRange(Unit* target, Unit& unit) override;
    bool CanAttack(Unit* target, Unit& unit) override;
    float AiDistance(Unit& target, Unit& unit) override;

    // Minus the flatter elevation (degrees) that sends a projectile at speed v over distance to the
    // aimed height on the target (currentShotRandomness of its height, 0 feet, 1 head); with no
    // target or source, to the launch height. isAbleToHitTarget is false when no elevation reaches.
    static float AimAngle(platform::Engine& engine, float distance, bool& isAbleToHitTarget, float v, const Unit* target,
                          const Archer* source, float currentShotRandomness);
    // Whether to aim at the target now (an aim once begun is held for 2 s).
    bool ShouldAim(Unit* target, Unit& unit);
    // Only an opponent-controlled archer kites: back off a foe too near, or while reloading.
    bool ShouldKite();
    // Draws the height on the target's body the next shot aims at.
    void GenerateNextShotRandomness();
    // The height tolerance of the reach test: a fast-rising target, being pushed aside, missed shots.
    float HeightTolerance(const Unit& target) const;

    bool isAiming = false;
    float lastNotAimingTime = 0;
    float currentShotBodyRandomness = 0.5f;

private:
    // Aims and draws at the target, or lets the bow down; true when it draws.
    bool AimAtTarget(Unit* foe);
    void MoveIntoRange(const Unit& foe);
    void RunToTargetCastleArcher(platform::Vec2 point, bool adjustYEarly);
    bool IsInactiveCastleArcher() const;
    bool IsOrdinaryArcherHeldBack();
    bool IsBehindOwnWall() const;
    float PushTolerance() const;

    Archer& archer_;
};

}  // namespace quendar

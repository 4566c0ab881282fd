#pragma once
// How a unit moves: running forces within the field band, the drag of each
// state, and the walls and barricades it may not pass. A view on the unit, made where it is used.
#include "units/Unit.h"

namespace quendar {

class UnitMovement {
public:
    explicit UnitMovement(Unit& unit) : unit_(unit) {}

    // Fixed-step limits: out of the own base, short of the enemy wall, off the barricades.
    void PushOutOfOwnBase();
    void LimitToEnemyWall();
    void LimitToBarricades();
    // Unit::BaseRun: a running force within the unit's power, kept inside the field band.
    void BaseRun(float x, float y, bool shouldFaceDirection);
    // Unit::UpdateDrag: the drag of the unit's state (falling, stunned, stopping, standing, running).
    void UpdateDrag();
    // Sets the body's drag; a slowed unit drags more.
    void SetDrag(float drag);
    // Unit::PhysicsDragAndBounds: back into the band, root collider off, drag updated.
    void PhysicsDragAndBounds();

private:
    void StopAt(float x);
    void ClampToBand();

    Unit& unit_;
};

}  // namespace quendar

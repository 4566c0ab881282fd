#pragma once
// @DOC@
#include "units/Unit.h"

namespace quendar {

class UnitMovement {
public:
    explicit UnitMovement(Unit& unit) : unit_(unit) {}

    void PushOutOfOwnBase();
    void LimitToEnemyWall();
    void LimitToBarricades();
    void StopAt(float x);
    void BaseRun(float x, float y, bool shouldFaceDirection);
    void UpdateDrag();
    void SetDrag(float drag);
    void PhysicsDragAndBounds();
    void ClampToBand();

private:
    Unit& unit_;
};

}  // namespace quendar

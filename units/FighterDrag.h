#pragma once
// The drag rule the sword fighter and the minion share: no drag early in a
// fall, running drag while stunned, standing drag once the run commands stop,
// blocking or running drag otherwise, heavier while slowed.
namespace quendar {

class Unit;

class FighterDrag {
public:
    // runningDragDecrease is taken off the running drag (the rage spell's cut; 0 for none).
    static float For(Unit& unit, float runningDragDecrease);
    // Writes For's drag into the unit's rigid body, if it has one.
    static void Apply(Unit& unit, float runningDragDecrease);
};

}  // namespace quendar

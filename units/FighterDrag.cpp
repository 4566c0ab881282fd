/*
 * Picks a unit's linear drag from the first state that fits: a fall outranks a stun, a stun
 * outranks lapsed run commands, and those outrank blocking. Apply hands the result to the physics
 * body.
 */
#include "units/FighterDrag.h"

#include "platform/physics/Rigidbody.h"
#include "platform/animation/TrackEntry.h"
#include "units/Unit.h"

namespace quendar {

namespace {
constexpr float kFallDragFrom = 0.8f;  // animation time of a fall after which the unit brakes
constexpr float kFallenDrag = 4;
constexpr float kRunCommandLapse = 0.1f;
constexpr float kStandingLapse = 1;
constexpr float kSlowedDrag = 1.6f;
}  // namespace

float FighterDrag::For(Unit& unit, float runningDragDecrease) {
    float drag;
    const float sinceRun = static_cast<float>(unit.engine().clock().Time()) - unit.lastRunCommand;
    if (unit.IsFalling()) {
        const platform::TrackEntry* fall = unit.BodyEntry();
        drag = fall && fall->AnimationTime() >= kFallDragFrom ? kFallenDrag : 0;
    } else if (unit.IsStunned()) {
        drag = unit.runningDrag;
    } else if (sinceRun > kRunCommandLapse) {
        // Half a second after the last run command gives stoppingDrag, a second and a half gives
        // staticDrag.
        drag = sinceRun > kStandingLapse ? unit.staticDrag : unit.stoppingDrag;
    } else if (unit.IsBlocking() && unit.blockingDrag != 0) {
        drag = unit.blockingDrag;
    } else {
        drag = unit.runningDrag - runningDragDecrease;
    }
    // Being a factor, it turns a late fall's 4 into 6.4 but leaves an early fall's 0.
    return unit.IsSlowed() ? drag * kSlowedDrag : drag;
}

void FighterDrag::Apply(Unit& unit, float runningDragDecrease) {
    if (platform::Rigidbody* body = unit.Body()) body->SetLinearDrag(For(unit, runningDragDecrease));
}

}  // namespace quendar

#pragma once
// A unit's colliders: the template's crit, head-shot and box colliders, the
// body layers, and the simple mode in which the box stands in for the body
// colliders on the bones while nothing is aimed at the unit. A view on the unit, made where it is used.
#include "units/Unit.h"

namespace quendar {

class UnitColliders {
public:
    explicit UnitColliders(Unit& unit) : unit_(unit) {}

    // Finds the crit, head-shot and box colliders the template's paths name.
    void ResolveTemplateColliders();
    // Puts every collider under the unit on the body layer and the unit itself on the body-space layer.
    void MoveCollidersToBodyLayers();
    // Turns off the physics touches between the body layer and itself and the body-space layer.
    static void IgnoreTouchesBetweenUnits(platform::Engine& engine);
    // Unit::SetToSimpleColliderMode, for a unit not in that mode: the box alone (true) or the
    // body colliders on the bones (false).
    void SetToSimpleColliderMode(bool mode);
    // Turns the bone followers of the body colliders on or off.
    void SetBoneFollowersEnabled(bool on);

private:
    void CollectBodyColliders();

    Unit& unit_;
};

}  // namespace quendar

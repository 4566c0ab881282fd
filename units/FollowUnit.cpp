/*
 * Moves its object each frame to the unit's x and y plus offset, taking y as depth too; without a
 * unit it stays put.
 */
#include "units/FollowUnit.h"

#include "platform/core/GameObject.h"
#include "units/Unit.h"

namespace quendar {

void FollowUnit::VisitSettings(platform::SettingsVisitor& s) { s("offset", offset); }

void FollowUnit::Update() {
    const Unit* followed = unit.Get();
    if (!followed) return;
    const platform::Vec3 at = followed->transform().Position();
    transform().SetPosition(platform::Vec3{at.x, at.y, at.y} + offset);
}

}  // namespace quendar

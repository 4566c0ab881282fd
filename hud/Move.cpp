/*
 * Eases an object along its waypoints by a fixed share of the remaining gap each frame. Update
 * measures the gap, moves target on if the point is reached, then steps position and angle towards
 * the new target.
 */
#include "hud/Move.h"

#include <cmath>

#include "platform/core/Transform.h"

namespace quendar {

using platform::Vec3;

void Move::VisitSettings(platform::SettingsVisitor& s) {
    s("points", points);
    s("orients", orients);
}

std::string Move::CheckSettings() const {
    if (points.empty()) return "points must hold a point";
    if (orients.size() < points.size()) return "orients must hold an orientation for each point";
    return {};
}

void Move::Start() { target = 0; }

void Move::Update() {
    if (points.empty() || orients.size() < points.size()) return;
    const Vec3 at = transform().Position();
    const Vec3 gap = points[target] - at;
    // Easing only closes in on a point, so arrival needs a radius: the square root of 6, about
    // 2.45 units.
    if (gap.x * gap.x + gap.y * gap.y + gap.z * gap.z < kArrivedSquared)
        target = (target + 1) % static_cast<int>(points.size());
    transform().SetPosition(at + (points[target] - at) * kStep);
    // The shorter way round, as a rotation blend takes it.
    const float current = transform().localRotation();
    // The remainder lies within -180 to 180: from 350 to 10 degrees it is 20, not -340.
    const float turn = std::remainder(orients[target].z - current, 360.f);
    transform().SetLocalRotation(current + turn * kStep);
}

}  // namespace quendar

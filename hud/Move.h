#pragma once
// Drifts its object round a loop of waypoints: each frame it moves 0.005 of
// the way to the current point and turns 0.005 of the way to that point's
// orientation (steps per frame, not per second), and heads for the next point
// (wrapping) once within a squared distance of 6 of it. The engine turns
// objects about z only, so an orientation's z angle is the one followed.
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace quendar {

class Move : public platform::Component {
public:
    static constexpr float kStep = 0.005f;
    static constexpr float kArrivedSquared = 6;

    void VisitSettings(platform::SettingsVisitor& s) override;
    // Refuses no points, or fewer orientations than points.
    std::string CheckSettings() const override;
    void Start() override;
    void Update() override;

    std::vector<platform::Vec3> points;   // positions
    std::vector<platform::Vec3> orients;  // angles about x, y and z, one per point
    int target = 0;                       // the point headed for
};

}  // namespace quendar

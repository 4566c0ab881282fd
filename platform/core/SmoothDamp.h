#pragma once
// A critically damped spring toward a target: the easing the counters use.
#include <algorithm>

namespace platform {

// Moves current toward target over about smoothTime seconds, never faster than
// maxSpeed, for one step of deltaTime; velocity carries over between calls.
// It never overshoots the target.
inline double SmoothDamp(double current, double target, double& velocity, double smoothTime, double maxSpeed,
                         double deltaTime) {
    if (deltaTime <= 0) return current;
    smoothTime = std::max(0.0001, smoothTime);
    const double omega = 2 / smoothTime;
    const double x = omega * deltaTime;
    const double decay = 1 / (1 + x + 0.48 * x * x + 0.235 * x * x * x);
    const double maxChange = maxSpeed * smoothTime;
    const double change = std::clamp(current - target, -maxChange, maxChange);
    const double movedTarget = current - change;
    const double temp = (velocity + omega * change) * deltaTime;
    velocity = (velocity - omega * temp) * decay;
    double output = movedTarget + (change + temp) * decay;
    if ((target - current > 0) == (output > target)) {
        output = target;
        velocity = 0;
    }
    return output;
}

}  // namespace platform

/*
 * Recomputes a uniform scale from the main camera's aspect every frame and writes it to the
 * object's transform.
 */
#include "hud/RectScaler.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Camera.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"

namespace quendar {

void RectScaler::VisitSettings(platform::SettingsVisitor& s) {
    s("scalingFactor", scalingFactor);
    s("exponent", exponent);
    s("baseAspectRatio", baseAspectRatio);
    s("baseScale", baseScale);
    s("maxScale", maxScale);
    s("invert", invert);
}

float RectScaler::ScaleFor(float aspect, bool& valid) const {
    const float difference = aspect - baseAspectRatio;
    // At the base aspect the inverse grows without bound: the largest scale.
    if (!invert && difference == 0) {
        valid = true;
        return maxScale;
    }
    // With the defaults, aspect 2.24 gives 1 / 0.5 x 1.69 = 3.38, and 1 + 3.38 is cut to 2;
    // inverted, 0.5 x 1.69 = 0.845 gives 1.845.
    const float s = std::pow((invert ? difference : 1 / difference) * scalingFactor, exponent);
    // A negative base with a fractional exponent yields NaN, which must not reach the transform.
    valid = std::isfinite(s);
    return valid ? std::min(maxScale, baseScale + s) : 0;
}

void RectScaler::Update() {
    bool valid = false;
    const float scale = ScaleFor(engine().mainCamera().Aspect(), valid);
    if (valid) gameObject().transform().SetLocalScale({scale, scale});
}

}  // namespace quendar

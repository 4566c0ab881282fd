#pragma once
// Scales its object with how much wider the main camera's picture is than
// baseAspectRatio: s = (1 / (aspect - base), or aspect - base when invert) x
// scalingFactor, raised to exponent; the scale is min(maxScale, baseScale + s).
#include "platform/core/Component.h"

namespace quendar {

class RectScaler : public platform::Component {
public:
    void VisitSettings(platform::SettingsVisitor& settings) override;
    void Update() override;
    // The scale for a camera aspect; none when it has no finite value, keeping the object's own.
    float ScaleFor(float aspect, bool& valid) const;

    float scalingFactor = 1.69f;
    float exponent = 1;
    float baseAspectRatio = 1.74f;
    float baseScale = 1;
    float maxScale = 2;
    bool invert = false;
};

}  // namespace quendar

#pragma once
// Sizes its canvas by the screen's physical width: the scale factor is
// clamp(width in inches / normalizeAroundWidthInInches, scaleLowerBound,
// scaleUpperBound) x modifier, so a small phone and a large tablet show the
// interface at a similar size in the hand.
#include "platform/core/Component.h"

namespace quendar {

class CanvasScalerPhysicalSizeModifier : public platform::Component {
public:
    void VisitSettings(platform::SettingsVisitor& settings) override;
    void Update() override;
    // The scale factor for a screen width in pixels at dotsPerInch (the default dots when that is 0 or less).
    float ScaleFor(float widthPixels, float dotsPerInch) const;

    float normalizeAroundWidthInInches = 6;
    float modifier = 1;
    float scaleLowerBound = 0.7f;
    float scaleUpperBound = 1.5f;

private:
    float applied_ = -1;
};

}  // namespace quendar

#pragma once
// Starts its skeleton's current animation on track 0 offset seconds in, so
// copies of one figure do not move in step.
#include "platform/core/Component.h"

namespace quendar {

class SpineAnimationOffset : public platform::Component {
public:
    void VisitSettings(platform::SettingsVisitor& settings) override { settings("offset", offset); }
    void Start() override;

    float offset = 0;
};

}  // namespace quendar

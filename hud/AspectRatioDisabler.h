#pragma once
// Shows target only while the main camera's aspect is below aspectRatio
// (above it when ifLessThan is false).
#include <string>

#include "platform/core/Component.h"

namespace quendar {

class AspectRatioDisabler : public platform::Component {
public:
    void VisitSettings(platform::SettingsVisitor& settings) override;
    void Update() override;

    std::string target;  // object path from this one
    float aspectRatio = 1.5f;
    bool ifLessThan = true;
};

}  // namespace quendar

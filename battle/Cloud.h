#pragma once
// A background cloud drifting left, wrapping from the left marker to the right one.
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace quendar {

class Cloud : public platform::Component {
public:
    void VisitSettings(platform::SettingsVisitor& s) override;
    void Start() override;
    void Update() override;

    float minSpeed = 0.02f;
    float maxSpeed = 0.1f;
    float speed = 0;
    platform::Weak<platform::GameObject> left, right;
    // Template settings: the marker objects (see ObjectPath, from the cloud's object).
    std::string leftPath, rightPath;
};

}  // namespace quendar

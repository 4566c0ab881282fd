#pragma once
// Keeps an object at the depth of its target's height, each frame.
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace quendar {

class CorrectDepth : public platform::Component {
public:
    void VisitSettings(platform::SettingsVisitor& s) override;
    void Awake() override;
    void Update() override;

    // Its own object when the template names none.
    platform::AnyLife<platform::GameObject> target;
    std::string targetPath;
};

}  // namespace quendar

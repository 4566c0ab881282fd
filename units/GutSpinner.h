#pragma once
// Spins the guts a dead thrower has thrown: a random start, then turnSpeed
// degrees per second of game time about the view axis.
#include "platform/core/Component.h"

namespace quendar {

class GutSpinner : public platform::Component {
public:
    static constexpr float START_SPREAD = 10;

    void VisitSettings(platform::SettingsVisitor& s) override;
    void Start() override;
    void Update() override;

    float turnSpeed = 1;
};

}  // namespace quendar

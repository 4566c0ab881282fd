#pragma once
// Spins its object about z at a random speed (degrees a frame) between
// minSpeed and maxSpeed, drawn at its start, or anew each frame when
// constantlyRandom; with randomizeDirectionOnStart, percentChanceOfRandom in
// a hundred starts it the other way round.
#include "platform/core/Component.h"

namespace quendar {

class SimpleSpinRandomized : public platform::Component {
public:
    void VisitSettings(platform::SettingsVisitor& s) override;
    void Start() override;
    void Update() override;

    float minSpeed = 0;
    float maxSpeed = 0;
    bool constantlyRandom = false;
    bool randomizeDirectionOnStart = false;
    int percentChanceOfRandom = 10;
    float speed = 0;  // degrees a frame

private:
    void DrawSpeed();
};

}  // namespace quendar

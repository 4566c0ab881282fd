#pragma once
// The raised mine coming out of the ground: added to the mine the gold spell
// makes, it grows the gold picture from nothing to the mine's size over
// animationLength seconds while shaking it less and less along x, and brings
// the rocks to full size in their first tenth of a second. It stops itself
// once the rise is over and leaves the mine as any other.
#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace quendar {

class Mine;

class MineRiseAnimation : public platform::Component {
public:
    void VisitSettings(platform::SettingsVisitor& s) override;
    void Awake() override;
    void Start() override;
    void LateUpdate() override;

    // Fields, in declaration order.
    Mine* _mine = nullptr;
    float animationLength = 2;
    float shakeFrequency = 40;  // radians per second
    float shakeAmplitude = 0.08f;
    float _t = 0;
    float _originalRockScale = 1;

private:
    // Poses the mine for the time reached, then moves the clock on by the frame.
    void Step();

    // Where the gold picture rests on its mine: the shake swings about it.
    platform::Vec3 goldRestPosition_;
};

}  // namespace quendar

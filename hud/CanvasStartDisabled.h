#pragma once
// Hides its object's canvas for its first frame: off when it wakes, on again
// one frame after its start, so the canvas's costly first layout is not seen.
#include "platform/core/Component.h"

namespace quendar {

class CanvasStartDisabled : public platform::Component {
public:
    void Awake() override;
    void Start() override;

private:
    platform::Routine EnableAfterAFrame();
};

}  // namespace quendar

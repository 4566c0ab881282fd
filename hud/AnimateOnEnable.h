#pragma once
// An Animate that starts animating each time its object is shown.
#include "hud/Animate.h"

namespace quendar {

class AnimateOnEnable : public Animate {
public:
    void OnEnable() override { StartAnimating(); }
};

}  // namespace quendar

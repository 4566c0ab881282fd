#pragma once
// Starts its object's animator one frame after the object is shown: the
// animator is switched off when the object is enabled and on again each frame.
#include "platform/core/Component.h"

namespace quendar {

class AnimateAfterLoad : public platform::Component {
public:
    void OnEnable() override;
    void Update() override;
};

}  // namespace quendar

#pragma once
// A giant of a menu or map scene held in a pose. It wears nothing to dress and
// shows the position kept (_animationTimeToShow, 0 unless set) once it starts.
#include "menus/SpinePose.h"

namespace quendar {

class GiantSpineAnimationPoseSetter : public SpinePose {
public:
    // Setup, once.
    void Start() override { Setup(); }
};

}  // namespace quendar

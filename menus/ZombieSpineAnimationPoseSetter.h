#pragma once
// One of the dead in a menu or map scene, held in a pose. The dead wear nothing
// to dress; it shows the position kept (_animationTimeToShow, 0 unless set) once it starts.
#include "menus/SpinePose.h"

namespace quendar {

class ZombieSpineAnimationPoseSetter : public SpinePose {
public:
    // Setup, once.
    void Start() override { Setup(); }
};

}  // namespace quendar

#pragma once
// Lets its particles animate on the unscaled clock while the battle waits at
// time scale 0, then, 2 s of game time into the battle, follow the game clock.
#include "platform/core/Component.h"

namespace quendar {

class ParticleSystemToScaledTimeAfterLoad : public platform::Component {
public:
    static constexpr float DELAY = 2;

    ParticleSystemToScaledTimeAfterLoad();
    void Start() override;
    void SetToScaled();
};

}  // namespace quendar

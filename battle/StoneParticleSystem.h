#pragma once
// The shared stone-chip emitter; one instance, moved and fired by hits on
// statues and barricades and by a barricade's fall.
#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace quendar {

class ParticleSystem;

class StoneParticleSystem : public platform::Component {
public:
    void Start() override;
    void OnDestroy() override;

    static StoneParticleSystem* instance;
    platform::Weak<ParticleSystem> particleSystem;
};

}  // namespace quendar

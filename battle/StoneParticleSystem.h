#pragma once
// The shared stone-chip emitter; one instance, moved and fired by hits on
// statues and barricades and by a barricade's fall.
#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace platform {
class Engine;
}

namespace quendar {

class ParticleSystem;

class StoneParticleSystem : public platform::Component {
public:
    void Start() override;
    void OnDestroy() override;

    // The engine's live StoneParticleSystem; nullptr when none is.
    static StoneParticleSystem* Instance(platform::Engine& engine);
    platform::Weak<ParticleSystem> particleSystem;
};

}  // namespace quendar

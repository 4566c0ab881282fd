#pragma once
// The shared dust emitter of a ground slam; one instance, moved and fired by the slams.
#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace platform {
class Engine;
}

namespace quendar {

class ParticleSystem;

class GroundSlam : public platform::Component {
public:
    void Start() override;
    void OnDestroy() override;

    // The engine's live GroundSlam; nullptr when none is.
    static GroundSlam* Instance(platform::Engine& engine);
    platform::AnyLife<ParticleSystem> particleSystem;
};

}  // namespace quendar

#pragma once
// The shared dust emitter of a ground slam; one instance, moved and fired by the slams.
#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace quendar {

class ParticleSystem;

class GroundSlam : public platform::Component {
public:
    void Start() override;
    void OnDestroy() override;

    static GroundSlam* instance;
    platform::Weak<ParticleSystem> particleSystem;
};

}  // namespace quendar

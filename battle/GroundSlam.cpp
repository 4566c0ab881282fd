#include "battle/GroundSlam.h"

#include "battle/ParticleSystem.h"
#include "platform/core/GameObject.h"

namespace quendar {

GroundSlam* GroundSlam::instance = nullptr;

void GroundSlam::Start() {
    particleSystem = gameObject().GetComponent<ParticleSystem>();
    instance = this;
}

void GroundSlam::OnDestroy() {
    if (instance == this) instance = nullptr;
}

}  // namespace quendar

/*
 * Start puts the particle system on the same object on unscaled time and schedules the switch back
 * by name, so the name registered in the constructor must match the one given to Invoke.
 */
#include "battle/ParticleSystemToScaledTimeAfterLoad.h"

#include "battle/ParticleSystem.h"
#include "platform/core/GameObject.h"

namespace quendar {

ParticleSystemToScaledTimeAfterLoad::ParticleSystemToScaledTimeAfterLoad() {
    RegisterMethod("SetToScaled", [this] { SetToScaled(); });
}

void ParticleSystemToScaledTimeAfterLoad::Start() {
    if (auto* particles = gameObject().GetComponent<ParticleSystem>()) particles->useUnscaledTime = true;
    Invoke("SetToScaled", DELAY);
}

void ParticleSystemToScaledTimeAfterLoad::SetToScaled() {
    if (auto* particles = gameObject().GetComponent<ParticleSystem>()) particles->useUnscaledTime = false;
}

}  // namespace quendar

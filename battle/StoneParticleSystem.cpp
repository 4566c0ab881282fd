#include "battle/StoneParticleSystem.h"

#include "battle/ParticleSystem.h"
#include "platform/core/GameObject.h"

namespace quendar {

StoneParticleSystem* StoneParticleSystem::instance = nullptr;

void StoneParticleSystem::Start() {
    particleSystem = gameObject().GetComponent<ParticleSystem>();
    instance = this;
}

void StoneParticleSystem::OnDestroy() {
    if (instance == this) instance = nullptr;
}

}  // namespace quendar

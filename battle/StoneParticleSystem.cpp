/*
 * Holds the registry's slot from Start until OnDestroy. The ParticleSystem is looked up before the
 * slot is claimed, so code that reaches the emitter through Instance finds the lookup already
 * done.
 */
#include "battle/StoneParticleSystem.h"

#include "battle/BattleRegistry.h"

#include "battle/ParticleSystem.h"
#include "platform/core/GameObject.h"

namespace quendar {

StoneParticleSystem* StoneParticleSystem::Instance(platform::Engine& engine) { return BattleRegistry::Of(engine).stoneParticleSystem; }

void StoneParticleSystem::Start() {
    particleSystem = gameObject().GetComponent<ParticleSystem>();
    BattleRegistry::Claim(BattleRegistry::Of(engine()).stoneParticleSystem, this);
}

void StoneParticleSystem::OnDestroy() {
    BattleRegistry::Release(BattleRegistry::Of(engine()).stoneParticleSystem, this);
}

}  // namespace quendar

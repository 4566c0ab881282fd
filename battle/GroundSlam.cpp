/*
 * Publishes the component in the engine's BattleRegistry slot from Start until OnDestroy, which is
 * where Instance finds it.
 */
#include "battle/GroundSlam.h"

#include "battle/BattleRegistry.h"

#include "battle/ParticleSystem.h"
#include "platform/core/GameObject.h"

namespace quendar {

GroundSlam* GroundSlam::Instance(platform::Engine& engine) { return BattleRegistry::Of(engine).groundSlam; }

void GroundSlam::Start() {
    // Looked up before the claim, so users of Instance find it done.
    particleSystem = gameObject().GetComponent<ParticleSystem>();
    BattleRegistry::Claim(BattleRegistry::Of(engine()).groundSlam, this);
}

void GroundSlam::OnDestroy() {
    BattleRegistry::Release(BattleRegistry::Of(engine()).groundSlam, this);
}

}  // namespace quendar

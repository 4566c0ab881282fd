/*
 * Enters the scorch mark in the engine's battle registry on Start and withdraws it on OnDestroy;
 * Instance reads that same slot.
 */
#include "battle/ExplosionScorch.h"

#include "battle/BattleRegistry.h"

namespace quendar {

ExplosionScorch* ExplosionScorch::Instance(platform::Engine& engine) { return BattleRegistry::Of(engine).explosionScorch; }

void ExplosionScorch::Start() { BattleRegistry::Claim(BattleRegistry::Of(engine()).explosionScorch, this); }

void ExplosionScorch::OnDestroy() {
    BattleRegistry::Release(BattleRegistry::Of(engine()).explosionScorch, this);
}

}  // namespace quendar

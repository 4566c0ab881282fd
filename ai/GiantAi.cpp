/*
 * Tries the stun before the base decision in each step that is not held; without a target the
 * attack spot is never asked for.
 */
#include "ai/GiantAi.h"

#include <cmath>

#include "units/Giant.h"

namespace quendar {

GiantAi::GiantAi(Giant& giant) : Ai(giant), giant_(giant) {}

void GiantAi::Update() {
    if (IsStepHeld()) return;
    if (ShouldCastStun()) giant_.CastStun();
    Decide();
}

bool GiantAi::ShouldCastStun() {
    return giant_.canAiCastStun && target.Get() && std::fabs(GetTargetAttackSpot().x - giant_.Position().x) < QUAKE_REACH;
}

}  // namespace quendar

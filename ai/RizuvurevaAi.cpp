#include "ai/RizuvurevaAi.h"

#include <cmath>

#include "platform/physics/Rigidbody.h"
#include "units/Rizuvureva.h"
#include "units/UnitList.h"

namespace quendar {

namespace {
constexpr float kLeadOnTarget = 0.8f;  // seconds of the target's run the jump leads by
constexpr float kLandingTolerance = 0.05f;
constexpr float kLevelTolerance = 0.3f;
constexpr int kJumpingColumns = 2;
}  // namespace

RizuvurevaAi::RizuvurevaAi(Rizuvureva& rizuvureva) : Ai(rizuvureva), rizuvureva_(rizuvureva) {
    rigidbody2d = rizuvureva.Body();
}

void RizuvurevaAi::Update() {
    if (IsStepHeld()) return;
    if (ShouldJumpAttack()) rizuvureva_.JumpAttack();
    Decide();
}

bool RizuvurevaAi::ShouldJumpAttack() {
    // The column first: it rules out the back columns without a look at the target or the body.
    if (colInFormation >= kJumpingColumns) return false;
    const Unit* foe = AsUnit(target.Get());
    if (!foe) return false;
    const platform::Rigidbody* body = rigidbody2d.Get();
    if (!body) return false;
    const float ownSpeed = body->velocity().x;
    if (std::fabs(ownSpeed) <= JUMP_RUN_SPEED || !rizuvureva_.isAbleToUseAbilities) return false;
    float x = GetTargetAttackSpot().x;
    if (const platform::Rigidbody* foeBody = foe->Body()) x += kLeadOnTarget * foeBody->velocity().x;
    return std::fabs(x - (rizuvureva_.Position().x + ownSpeed)) < kLandingTolerance &&
           std::fabs(rizuvureva_.Position().y - foe->Position().y) < kLevelTolerance;
}

}  // namespace quendar

#include "ai/ZivizuvuAi.h"

#include <cmath>

#include "battle/Team.h"
#include "platform/core/Engine.h"
#include "units/Zivizuvu.h"
#include "units/UnitList.h"

namespace quendar {

namespace {
constexpr float kNearestThrow = 3, kFarthestThrow = 8;
constexpr float kThrowLevel = 0.5f;
}  // namespace

ZivizuvuAi::ZivizuvuAi(Zivizuvu& zivizuvu) : Ai(zivizuvu), zivizuvu_(zivizuvu) {
    // The shield is raised by threat alone, with no wait after an attack.
    notesAttackTime_ = false;
}

void ZivizuvuAi::Update() {
    if (IsStepHeld()) return;
    if (ShouldThrowSpear() && zivizuvu_.ThrowSpear()) canThrowASpear = false;
    Decide();
}

bool ZivizuvuAi::ShouldThrowSpear() const {
    // The throw allowed first: it is mostly not, and then the target need not be looked at.
    if (!canThrowASpear) return false;
    const Unit* foe = AsUnit(target.Get());
    if (!foe) return false;
    const platform::Vec2 gap = foe->Position() - zivizuvu_.Position();
    const float facing = zivizuvu_.directionFacing >= 0 ? 1.f : -1.f;
    return facing == platform::Sign(gap.x) && std::fabs(gap.x) > kNearestThrow && std::fabs(gap.x) < kFarthestThrow &&
           std::fabs(gap.y) < kThrowLevel;
}

bool ZivizuvuAi::Attack() {
    if (zivizuvu_.engine().random().Value() < HEAD_BUTT_CHANCE) {
        zivizuvu_.HeadButt();
        return true;
    }
    return Ai::Attack();
}

bool ZivizuvuAi::IgnoresThreatWhileRunning() const {
    const Unit* foe = AsUnit(target.Get());
    if (!foe) return true;
    return foe->type == Unit::Type::ARCHER || foe->type == Unit::Type::GIANT || foe->type == Unit::Type::GIANT_BOSS;
}

bool ZivizuvuAi::IsAnyArrowThreat() {
    const Team* team = zivizuvu_.team;
    const float now = static_cast<float>(zivizuvu_.engine().clock().Time());
    if (team && team->enemyTeam && team->enemyTeam->NumActiveArrows > 0) _lastArrowThreatTime = now;
    return now - _lastArrowThreatTime < ARROW_THREAT_MEMORY;
}

void ZivizuvuAi::UpdateBlock() {
    // The target's kind first: a fighter's shield stays ready whether it runs or not.
    if (IgnoresThreatWhileRunning() && zivizuvu_.IsRunning()) return;
    if ((isAtFrontOfFormation || IsAnyArrowThreat()) && IsUnderThreat() && !RunsAway()) zivizuvu_.Block();
}

}  // namespace quendar

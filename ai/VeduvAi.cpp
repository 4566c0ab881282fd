/*
 * Picks whom the healer treats by sampling: each UpdateTarget drops a target that no longer
 * qualifies, then draws one random unit of the side and takes it if it is clearly worse off. Over
 * many calls the target drifts towards the most hurt unit in reach.
 */
#include "ai/VeduvAi.h"

#include <cmath>
#include <limits>

#include "battle/Team.h"
#include "platform/core/Engine.h"
#include "units/UnitList.h"
#include "units/Veduv.h"

namespace quendar {

namespace {
constexpr float kKeepFactor = 1.2f;  // a target in reach is replaced only by a clearly more hurt friend

float HealthShare(const Unit& u) { return u.health / u.MaxHealth(); }
}  // namespace

VeduvAi::VeduvAi(Veduv& veduv) : Ai(veduv) {}

bool VeduvAi::NeedsHealing(const Unit& u) const {
    return !u.IsDead() && !u.IsGarrisoned() && u.team == unit->team && u.health < u.MaxHealth() && !u.IsStatue();
}

void VeduvAi::UpdateTarget() {
    Unit* current = AsUnit(target.Get());
    if (current && !NeedsHealing(*current)) {
        target = nullptr;
        current = nullptr;
    }
    // Without a target the largest float stands in, so any valid candidate wins.
    const float share = current ? HealthShare(*current) : std::numeric_limits<float>::max();
    // With a target in agro range at share 0.5, a candidate at 0.4 wins (0.48) but one at 0.45
    // does not (0.54). Out of range, being lower is enough.
    const float factor = !current || InAgroRange(current, *unit) ? kKeepFactor : 1.f;
    const Team* own = OwnTeam();
    if (!own || own->units.empty()) return;
    const int index = unit->engine().random().Range(0, static_cast<int>(own->units.size()));
    Unit* candidate = AsUnit(own->units[index]);
    if (candidate && NeedsHealing(*candidate) &&
        platform::Vec2::Distance(candidate->Position(), unit->Position()) < unit->attackRange &&
        share > factor * HealthShare(*candidate))
        target = candidate;
}

bool VeduvAi::CanAttack(Unit* friendUnit, Unit& who) {
    if (!friendUnit || friendUnit->team != who.team || friendUnit->health >= friendUnit->MaxHealth() ||
        RunsAway())
        return false;
    return std::fabs(friendUnit->Position().x - who.Position().x) < who.attackRange;
}

}  // namespace quendar

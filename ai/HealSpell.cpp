/*
 * Starts one routine per unit of the side, and each of these starts a beam routine again and again
 * until its unit needs no more. Units are held by weak references and tested again after waits,
 * since a unit may leave the battle while a routine sleeps.
 */
#include "ai/HealSpell.h"

#include <algorithm>

#include "battle/Pools.h"
#include "battle/Team.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "units/FollowUnit.h"
#include "units/UnitList.h"

namespace quendar {

namespace {
constexpr float kBeamHealsAfter = 0.5f;
constexpr float kShortestGap = 0.1f, kLongestGap = 0.5f;

// A unit that is gone from the battle (or back in its pool) gets no more heal.
bool IsGone(const platform::Weak<Unit>& unit) { return !unit || !unit->gameObject().activeInHierarchy(); }
}  // namespace

void HealSpell::Begin() {
    Spell::Begin();
    Team* team = CasterTeam();
    if (!team) return;
    int index = 0;
    for (Combatant* member : team->units) {
        Unit* unit = AsUnit(member);
        if (!unit || unit->IsStatue()) continue;
        // The index advances only for units that get a routine, so the statue leaves no gap in the
        // delays.
        StartCoroutine(HealUpUnitWithDelay(platform::Weak<Unit>(unit), HealDelayFor(index++)));
    }
}

float HealSpell::HealDelayFor(int index) {
    const float upper = std::min(0.25f * static_cast<float>(index), 3.0f);
    const float lower = std::min(0.05f * static_cast<float>(index), upper);
    // The first unit always waits 0.1 s; index 4 waits 0.3 to 1.1 s; from index 60 on both ends
    // are 3, which gives 3.1 s.
    return engine().random().Range(lower, upper) + 0.1f;
}

platform::Routine HealSpell::HealUpUnitWithDelay(platform::Weak<Unit> unit, float delay) {
    if (IsGone(unit) || unit->IsDead()) co_return;
    co_await platform::WaitForSeconds{delay};
    float healedFor = 0;
    // Death is not asked again: a unit that falls meanwhile gets beams that heal nothing.
    while (!IsGone(unit) && unit->health < unit->MaxHealth() && healedFor < kLongestHeal) {
        // The loop does not wait for the beam to land, so with short gaps several beams can be
        // under way when the unit becomes whole.
        StartCoroutine(HealBeam(unit, kHealPerBeam));
        const float gap = engine().random().Range(kShortestGap, kLongestGap);
        co_await platform::WaitForSeconds{gap};
        // Only the gaps count towards the limit, not the starting delay. Gaps of 0.1 to 0.5 s make
        // about 10 to 50 beams in 5 s.
        healedFor += gap;
    }
}

platform::Routine HealSpell::HealBeam(platform::Weak<Unit> unit, float amountToHeal) {
    if (platform::GameObject* effect = Pools::GetEffect(engine(), "HealGlobal")) {
        effect->transform().SetPosition(unit->transform().Position());
        if (auto* follow = effect->GetComponent<FollowUnit>()) {
            follow->unit = unit;
            follow->offset = {0, unit->GetHeight(), 0};
        }
    }
    co_await platform::WaitForSeconds{kBeamHealsAfter};
    if (!IsGone(unit) && !unit->IsDead() && amountToHeal > 0) unit->Heal(amountToHeal, true, false);
}

}  // namespace quendar

/*
 * Connects boost spells with the units they strengthen. Register puts a function into the engine's
 * registry that turns a spell into its boost, and the helpers serve the derived spells: one judges
 * the moment for the computer to cast, the others reach the caster's units and give them a voice.
 */
#include "ai/UnitBoostSpell.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "battle/BattleRegistry.h"
#include "battle/Team.h"
#include "platform/core/Engine.h"
#include "services/SoundManager.h"
#include "units/Unit.h"
#include "units/UnitList.h"

namespace quendar {

namespace {
// The front unit must be this close to its foe for a fighters' boost to pay.
constexpr float kEngagedDistance = 10;
constexpr int kRagePriority = 10;
}  // namespace

void UnitBoostSpell::Register(platform::Engine& engine) {
    BattleRegistry::Of(engine).spellBoost = [](const Spell& spell) -> std::optional<SpellBoost> {
        // Any other kind of spell answers nullopt, so the caller need not know the spell's class.
        const auto* boost = dynamic_cast<const UnitBoostSpell*>(&spell);
        return boost ? std::optional<SpellBoost>(boost->Boost()) : std::nullopt;
    };
}

bool UnitBoostSpell::FightersAreEngaged(const Team& team, UnitType kind) {
    // One unit of the kind is enough; the front unit tested below may be of another type.
    if (team.stance != Team::Stance::ATTACK || team.NumberOfUnitsOfType(kind) <= 0) return false;
    const Combatant* front = team.mostForwardUnit;
    const UnitAi* ai = front ? front->GetAi() : nullptr;
    const Combatant* foe = ai ? ai->target.Get() : nullptr;
    // Height is ignored, and a gap of exactly 10 is not engaged.
    return foe && std::fabs(front->Position().x - foe->Position().x) < kEngagedDistance;
}

void UnitBoostSpell::ForEachOwnUnit(std::initializer_list<UnitType> kinds,
                                    const std::function<void(Unit&)>& visit) const {
    const Team* team = CasterTeam();
    if (!team) return;
    // A copy: what a visit does must not disturb the walk over the side's list.
    const std::vector<Combatant*> units = team->units;
    // IsDead is asked just before each visit, so a unit killed by an earlier visit is passed over.
    for (Combatant* unit : units)
        if (!unit->IsDead() && std::find(kinds.begin(), kinds.end(), unit->type) != kinds.end())
            visit(*AsUnit(unit));
}

void UnitBoostSpell::PlayRageAt(const Unit& unit, float volume) {
    SoundManager::PlayRandomSound(unit.engine(), "Rage", unit.transform().Position(), volume, false, kRagePriority,
                                  SoundManager::MIXER_GROUP::DEFAULT);
}

}  // namespace quendar

/*
 * Builds the template's unit for the casting side as the spell begins, then plays a random spawn
 * sound; without a caster neither happens.
 */
#include "ai/SpawnUnit.h"

#include "battle/Team.h"
#include "platform/core/Engine.h"
#include "services/SoundManager.h"
#include "units/Unit.h"
#include "units/UnitList.h"

namespace quendar {

void SpawnUnit::VisitSettings(platform::SettingsVisitor& s) {
    Spell::VisitSettings(s);
    VisitKind(s, "unitToSpawn", unitToSpawn);
    s("isSelectable", isSelectable);
    s("spawnSound", spawnSound);
    s.Record("overrides", overrides);
}

void SpawnUnit::Begin() {
    Spell::Begin();
    Team* team = CasterTeam();
    if (!team) return;
    // Selectability can only be set once the unit exists; if none results, the sound still plays.
    if (Unit* unit = AsUnit(team->BuildUnit(unitToSpawn, true, nullptr, &overrides))) unit->isSelectable = isSelectable;
    PlaySpawnSound();
}

void SpawnUnit::PlaySpawnSound() {
    // An empty list has no index to draw.
    if (spawnSound.empty()) return;
    const int pick = engine().random().Range(0, static_cast<int>(spawnSound.size()));
    SoundManager::PlaySoundUserInterface(engine(), spawnSound[static_cast<size_t>(pick)], 1);
}

}  // namespace quendar

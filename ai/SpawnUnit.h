#pragma once
// A summon of one unit of the kind its template names (the healer, the golden
// archer, the dead kinds): built at the castle for the casting side at once,
// with the template's changes to it, and announced by one of its sounds.
#include <string>
#include <vector>

#include "ai/Spell.h"
#include "battle/TeamRecords.h"
#include "store/UnitType.h"

namespace quendar {

class SpawnUnit : public Spell {
public:
    void VisitSettings(platform::SettingsVisitor& s) override;
    void Begin() override;
    // Plays one of spawnSound, each equally likely, as an interface sound; nothing when it holds none.
    void PlaySpawnSound();

    // Fields, in declaration order.
    UnitType unitToSpawn = UnitType::VEDUV;
    bool isSelectable = true;    // whether the player may take the summoned unit over
    std::vector<std::string> spawnSound;  // sound keys
    UnitOverrides overrides;     // the template's changes to the unit; its defaults change nothing
};

}  // namespace quendar

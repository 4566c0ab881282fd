#pragma once
// What a unit, its team and the battle's projectiles and mines know of the
// decision object a unit owns: its step, its target, and the formation place
// Team::MoveInFormation writes. Ai (ai/) derives from it; a unit gets its Ai
// from the makers ai/ registers for the engine (UnitAiMakers), so units never
// name an Ai kind.
#include "platform/core/Math.h"
#include "platform/core/Object.h"

namespace quendar {

class Mine;
class Combatant;

// The kinds of Ai the unit kinds ask for (UnitAiMakers).
enum class AiKind { PLAIN, BARRICADE, MINER, RIZUVUREVA, STATUE, ZIVIZUVU, ARCHER, DUROZOVO, VEDUV, GIANT, ZOMBIE };

class UnitAi {
public:
    UnitAi() = default;
    virtual ~UnitAi() = default;
    UnitAi(const UnitAi&) = delete;
    UnitAi& operator=(const UnitAi&) = delete;

    // One fixed step of decisions for the unit.
    virtual void Update() = 0;
    // Counts as standing in its formation (Team::MoveInFormation picks the unit
    // the next group stays behind by it).
    virtual bool IsInTheFormation() = 0;
    // Chooses the unit's target afresh (the player's healer picks whom it heals by it).
    virtual void UpdateTarget() = 0;
    // The mine a miner's Ai works; none for the other kinds.
    virtual const Mine* CurrentMine() const { return nullptr; }
    // Sends the unit to point.
    void SetWaypoint(platform::Vec2 point);

    platform::Weak<Combatant> target;
    platform::Vec2 waypoint;
    bool reachedWaypoint = true;
    platform::Weak<Combatant> unitToFollowInFormation;
    int rowInFormation = 0;
    int colInFormation = 0;
    int unitsInColumn = 0;
    platform::Weak<Combatant> unitToStayBehind;
    float formationY = 0;
    bool isAtFrontOfFormation = false;
};

}  // namespace quendar

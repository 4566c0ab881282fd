#include "battle/Formation.h"

#include <algorithm>
#include <utility>

#include "battle/Team.h"
#include "battle/Combatant.h"
#include "battle/CombatantPlace.h"

namespace quendar {

platform::EnumNames<Formation::Group> Formation::GroupNames() {
    static const platform::EnumNames<Group> names = {
        {Group::GIANTS, "GIANTS"}, {Group::MEELEE, "MEELEE"}, {Group::CASTERS, "CASTERS"},
        {Group::ARCHERS, "ARCHERS"}, {Group::MINERS, "MINERS"}, {Group::GENERALS, "GENERALS"},
        {Group::HEALERS, "HEALERS"}, {Group::DEADS, "DEADS"},
    };
    return names;
}

std::string_view Formation::GroupName(Group group) { return platform::EnumName(group, GroupNames(), "UNKNOWN"); }

std::optional<Formation::Group> Formation::GroupFromName(std::string_view name) {
    return platform::EnumFromName(name, GroupNames());
}

int Formation::FormationCols() const {
    return (static_cast<int>(units.size()) + UNITS_PER_COLUMN - 1) / UNITS_PER_COLUMN;
}

namespace {

// A unit's x, read from its place on first need and kept for the rest of the pass.
struct KeptX {
    bool known = false;
    float x = 0;
    float Of(const Combatant& unit) {
        if (!known) {
            x = PlaceX(unit);
            known = true;
        }
        return x;
    }
};

bool ShouldSwitchUnitsInFormation(const Combatant& unitInFront, const Combatant& unitBehind, KeptX& frontX,
                                  KeptX& behindX) {
    if (unitInFront.type == Combatant::Type::RIZUVUREVA && unitBehind.type == Combatant::Type::ZIVIZUVU) return true;
    // A shield moved ahead of a sword stays there even while the sword is further
    // forward, or the two would swap back and forth every step.
    if (unitInFront.type == Combatant::Type::ZIVIZUVU && unitBehind.type == Combatant::Type::RIZUVUREVA) return false;
    const float d = static_cast<float>(unitInFront.team->direction);
    return frontX.Of(unitInFront) * d < behindX.Of(unitBehind) * d;
}

// One pass of swaps down the row from its front slot. No unit moves during it, so
// each place is read once: after a swap the unit in front is the one read before.
void PassDownRow(std::vector<Combatant*>& units, int row) {
    constexpr int U = Formation::UNITS_PER_COLUMN;
    const int count = static_cast<int>(units.size());
    KeptX frontX;
    for (int i = row; i + U < count; i += U) {
        Combatant* inFront = units[i];
        Combatant* behind = units[i + U];
        KeptX behindX;
        if (inFront && behind && inFront->team && behind->team &&
            ShouldSwitchUnitsInFormation(*inFront, *behind, frontX, behindX))
            std::swap(units[i], units[i + U]);
        else
            frontX = behindX;
    }
}

}  // namespace

void Formation::Update() {
    if (units.size() <= UNITS_PER_COLUMN) return;
    for (int row = 0; row < UNITS_PER_COLUMN; ++row) PassDownRow(units, row);
}

void Formation::Add(Combatant* unit) {
    units.push_back(unit);
    const int last = static_cast<int>(units.size()) - 1;
    const int rank = Combatant::FormationRank(unit->type);
    int index = last;
    for (int i = 0; i < last; ++i)
        if (Combatant::FormationRank(units[i]->type) > rank) {
            index = i;
            break;
        }
    // Each displaced unit goes one column back in its row; the last one takes the end.
    Combatant* carried = unit;
    for (; index < last; index += UNITS_PER_COLUMN) std::swap(carried, units[index]);
    units[last] = carried;
}

void Formation::Remove(Combatant* unit) {
    auto found = std::find(units.begin(), units.end(), unit);
    if (found == units.end()) return;
    int index = static_cast<int>(found - units.begin());
    // The units behind it in its row move up one column; one entry is left empty.
    while (index + UNITS_PER_COLUMN < static_cast<int>(units.size())) {
        units[index] = units[index + UNITS_PER_COLUMN];
        index += UNITS_PER_COLUMN;
    }
    units.erase(units.begin() + index);
}

}  // namespace quendar

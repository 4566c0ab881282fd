#pragma once
// One formation group of a side: the ordered list of its units. A unit's slot
// is its index: column = index / UNITS_PER_COLUMN, row = index % UNITS_PER_COLUMN.
// The side places the slots (Team::MoveInFormation); the list only orders them.
// A formation refers to its units and owns none of them.
#include <array>
#include <optional>
#include <string_view>
#include <vector>

#include "platform/core/EnumSetting.h"

namespace quendar {

class Combatant;

class Formation {
public:
    enum class Group { GIANTS = 0, MEELEE = 1, CASTERS = 2, ARCHERS = 3, MINERS = 4, GENERALS = 5, HEALERS = 6, DEADS = 7 };
    static constexpr int kGroupCount = 8;

    static constexpr int UNITS_PER_COLUMN = 4;
    static constexpr float ROW_GAP = 0.9f;
    static constexpr float BOTTOM_X_OFFSET = 2.0f;
    static constexpr float BOTTOM_X_OFFSET_CASTLE_ARCHER = 1.0f;
    // The groups from the front of an army to its back.
    static constexpr std::array<Group, kGroupCount> formationOrder = {
        Group::DEADS, Group::GENERALS, Group::GIANTS, Group::MEELEE,
        Group::CASTERS, Group::HEALERS, Group::ARCHERS, Group::MINERS,
    };

    // Value names, as unit templates store them ("MEELEE").
    static platform::EnumNames<Group> GroupNames();
    static std::string_view GroupName(Group group);
    static std::optional<Group> GroupFromName(std::string_view name);

    // Columns in use: the unit count divided by UNITS_PER_COLUMN, rounded up.
    int FormationCols() const;
    // One pass per row of swaps between a slot and the one behind it (each team step).
    void Update();
    // Inserts the unit at the place of its kind's rank (Combatant::formationOrder);
    // the displaced units of that row each move one column back.
    void Add(Combatant* unit);
    // Takes the unit out; the units behind it in its row move one column up.
    // Nothing when the unit is not in the list.
    void Remove(Combatant* unit);
    // The slant factor of the formation's rows for a unit (an archer on the wall, or any other or none).
    static constexpr float GetFormationXOffset(bool isCastleArcher) {
        return isCastleArcher ? BOTTOM_X_OFFSET_CASTLE_ARCHER : BOTTOM_X_OFFSET;
    }

    std::vector<Combatant*> units;
};

}  // namespace quendar

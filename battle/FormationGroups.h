#pragma once
// A side's formations, one for each group, read by the group. A plain array:
// the side's step walks all of them, and a look-up is an index.
#include <array>
#include <cstddef>

#include "battle/Formation.h"

namespace quendar {

class FormationGroups {
public:
    // The group's formation.
    Formation& operator[](Formation::Group group) { return groups_[Index(group)]; }
    const Formation& operator[](Formation::Group group) const { return groups_[Index(group)]; }
    // Every group's formation, in the order of the groups' values.
    auto begin() { return groups_.begin(); }
    auto end() { return groups_.end(); }
    auto begin() const { return groups_.begin(); }
    auto end() const { return groups_.end(); }

private:
    static std::size_t Index(Formation::Group group) { return static_cast<std::size_t>(group); }

    std::array<Formation, Formation::kGroupCount> groups_;
};

}  // namespace quendar

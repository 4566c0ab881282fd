#pragma once
// The battle core holds a side's units, statue and selection as Combatant.
// Every combatant on a field is a Unit (a statue is a Statue), so units/ and
// the layers above take theirs back through here and nowhere else.
#include <ranges>
#include <vector>

#include "battle/Combatant.h"
#include "units/Unit.h"

namespace quendar {

// The unit behind a combatant the battle core handed out; none stays none.
// T names a kind when the slot only ever holds that kind (a side's statue).
template <class T = Unit>
T* AsUnit(Combatant* combatant) {
    return static_cast<T*>(combatant);
}
template <class T = Unit>
const T* AsUnit(const Combatant* combatant) {
    return static_cast<const T*>(combatant);
}

// A side's, formation's or the barricades' list seen as its units, in the list's order.
template <class T = Unit>
auto Units(const std::vector<Combatant*>& list) {
    return list | std::views::transform([](Combatant* combatant) { return AsUnit<T>(combatant); });
}

}  // namespace quendar

#pragma once
// The battle core holds a side's units, statue and selection as Combatant.
// Every combatant on a field is a Unit (a statue is a Statue), so units/ and
// the layers above take theirs back through here and nowhere else.
#include <cstddef>
#include <iterator>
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

// A side's, formation's or the barricades' list seen as its units, in the
// list's order, for a range for. Written by hand rather than as a standard
// range adaptor, which not every compiler we build with accepts.
template <class T = Unit>
class UnitsView {
public:
    class iterator {
    public:
        using iterator_category = std::forward_iterator_tag;
        using value_type = T*;
        using difference_type = std::ptrdiff_t;
        using pointer = T**;
        using reference = T*;

        iterator() = default;
        explicit iterator(std::vector<Combatant*>::const_iterator at) : at_(at) {}
        T* operator*() const { return AsUnit<T>(*at_); }
        iterator& operator++() {
            ++at_;
            return *this;
        }
        iterator operator++(int) {
            iterator before = *this;
            ++at_;
            return before;
        }
        bool operator==(const iterator&) const = default;

    private:
        std::vector<Combatant*>::const_iterator at_;
    };

    // The list must outlive the view.
    explicit UnitsView(const std::vector<Combatant*>& list) : list_(&list) {}
    iterator begin() const { return iterator(list_->begin()); }
    iterator end() const { return iterator(list_->end()); }

private:
    const std::vector<Combatant*>* list_;
};

template <class T = Unit>
UnitsView<T> Units(const std::vector<Combatant*>& list) {
    return UnitsView<T>(list);
}

}  // namespace quendar

#pragma once
// The bar over a unit's head: made from the template's canvas at the first
// Init, kept over the box as the unit moves, and shown for a while after its
// health changes. The unit owns one.
#include "units/Unit.h"

namespace quendar {

class UnitHealthBar {
public:
    explicit UnitHealthBar(Unit& unit) : unit_(unit) {}

    // Unit::CreateHealthBar: instantiates the bar as a hidden child, placed over the box.
    void Create();
    // Unit::SetHealthBarPosition: over the box, at the battlefield's scale; isFirst also centres it.
    void SetPosition(bool isFirst);
    // Unit::UpdateHealthBar: shows the bar while health is off the most and changed lately.
    void Update();

private:
    Unit& unit_;
};

}  // namespace quendar

#pragma once
// The fighter a Durozovo summons: a plain Unit with its own drag rule.
#include "units/Unit.h"

namespace quendar {

class Minion : public Unit {
public:
    void UpdateDrag() override;
};

}  // namespace quendar

#pragma once
// Unit kinds in the level and opponent templates: stored by value name
// ("MINER"), a number accepted as older templates have it.
#include <vector>

#include "platform/core/Settings.h"
#include "units/Unit.h"

namespace quendar {

// One kind; a value that names none is rejected and the kind stays.
void VisitKind(platform::SettingsVisitor& s, const char* name, Unit::Type& kind);
// A list of kinds; an entry that names no kind is logged and left out.
void VisitKinds(platform::SettingsVisitor& s, const char* name, std::vector<Unit::Type>& kinds);

}  // namespace quendar

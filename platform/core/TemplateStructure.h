#pragma once
// The kinds of a template entry's structural fields (its name, tag, active
// flag, template reference, component list and child list, and each
// component's type and enabled flag), checked before anything is built so
// that a template of the wrong shape is refused with a reason instead of
// failing half-way.
#include <string>

#include "platform/core/Settings.h"

namespace platform {

class TemplateStructure {
public:
    // Why the entry's own structural fields, or those of its components, are not
    // of their kinds; empty when they are. Children are checked when they are built.
    static std::string Problem(const json& entry);
};

}  // namespace platform

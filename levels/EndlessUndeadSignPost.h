#pragma once
// Marks the sign on the Endless Undead foreground; the text on its object shows the night.
#include "platform/core/Component.h"

namespace quendar {

class EndlessUndeadSignPost : public platform::Component {};

}  // namespace quendar

#pragma once
// Marks the rain of a level's scenery; its particles do the work.
#include "platform/core/Component.h"

namespace quendar {

class Rain : public platform::Component {};

}  // namespace quendar

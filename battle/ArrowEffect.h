#pragma once
// Marks the flame that rides on a burning projectile; it has no behaviour of its own.
#include "platform/core/Component.h"

namespace quendar {

class ArrowEffect : public platform::Component {};

}  // namespace quendar

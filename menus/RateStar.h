#pragma once
// Marks one of the rating panel's five star pictures; the rate menu finds them in order.
#include "platform/core/Component.h"

namespace quendar {

class RateStar : public platform::Component {};

}  // namespace quendar

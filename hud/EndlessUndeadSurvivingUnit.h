#pragma once
// One card of the survivors display: a kind's picture and "x" + its count.
#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace platform {
class UiImage;
class UiText;
}  // namespace platform

namespace quendar {

class EndlessUndeadSurvivingUnit : public platform::Component {
public:
    platform::Weak<platform::UiImage> image;
    platform::Weak<platform::UiText> text;
};

}  // namespace quendar

#pragma once
// One alert button of the battle: the picture of a dead kind met for the first
// time; a tap opens its description (EndlessUndeadAlertManager wires it).
#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace platform {
class UiImage;
}

namespace quendar {

class EndlessUndeadAlert : public platform::Component {
public:
    platform::Weak<platform::UiImage> image;
};

}  // namespace quendar

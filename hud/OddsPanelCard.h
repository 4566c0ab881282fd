#pragma once
// One row of the chest odds panel: a reward's name and its chance.
#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace platform {
class UiText;
}

namespace quendar {

class OddsPanelCard : public platform::Component {
public:
    platform::Weak<platform::UiText> title;
    platform::Weak<platform::UiText> odds;
};

}  // namespace quendar

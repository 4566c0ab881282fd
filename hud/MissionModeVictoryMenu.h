#pragma once
// The crown of a won mission's difficulty on the win screen; outside a
// mission battle the whole part hides itself.
#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace platform {
class GameObject;
}

namespace quendar {

class MissionModeVictoryMenu : public platform::Component {
public:
    void OnEnable() override;

    platform::Weak<platform::GameObject> normalCrown, hardCrown, insaneCrown;
};

}  // namespace quendar

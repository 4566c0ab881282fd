#pragma once
// A menu that animates away before it is switched off: CloseMenu plays
// "hide" on its own animator and "FadeAway" on the fade animator; the end
// of hiding calls DisableMenu, which switches objectToDisable off.
#include <string>

#include "platform/core/Component.h"

namespace quendar {

class HideAfterAnimatingAway : public platform::Component {
public:
    void VisitSettings(platform::SettingsVisitor& settings) override;
    // Starts both animations, each where there is an animator.
    void CloseMenu();
    // Switches objectToDisable off.
    void DisableMenu();

    std::string objectToDisable;  // object paths from this one
    std::string fadeAnimation;
};

}  // namespace quendar

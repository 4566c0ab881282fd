#pragma once
// The dialog that asks a new player to confirm a mode other than the
// campaign; its continue button runs the mode's transition. Closing it
// without continuing is the scene's own wiring.
#include <functional>
#include <string>

#include "platform/core/Component.h"

namespace quendar {

class AreYouSurePlayCampaignFirst : public platform::Component {
public:
    static constexpr const char* kContinueSound = "BUTTON_Spring_Press_mono";

    void VisitSettings(platform::SettingsVisitor& settings) override;
    // Shows the dialog with playFunction (alone) behind its continue button.
    void ShowAreYouSureMenu(std::function<void()> playFunction);

    std::string ContinueButton = "Continue";  // the button object (see MenuLinks)
};

}  // namespace quendar

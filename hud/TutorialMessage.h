#pragma once
// The HUD's tutorial message box; it sits on Hud::tutorialMessage and remembers
// the message it holds.
#include <string>

#include "platform/core/Component.h"

namespace quendar {

class TutorialMessage : public platform::Component {
public:
    void Render(platform::DrawList& list) override;

    // Nothing without a controller or a message box, or when the box is showing
    // this message already; otherwise shows the box afresh with the translated message.
    static void ShowTutorialMessage(platform::Engine& engine, const std::string& message, bool doesHaveBlockImage,
                                    bool showUserRequestToNotShowAgain, const std::string& messageKey);

    std::string message;
    std::string shownText;
    bool hasBlockImage = false;
};

}  // namespace quendar

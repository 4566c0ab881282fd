#pragma once
// The HUD's tutorial message box; it sits on Hud::tutorialMessage, shows the
// translated message in its text, and remembers the message it holds.
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace platform {
class GameObject;
class UiText;
}  // namespace platform

namespace quendar {

class TutorialMessage : public platform::Component {
public:
    // Nothing without a controller or a message box, or when the box is showing
    // this message already; otherwise shows the box afresh with the translated
    // message (the message itself when it has no translation) and shows or hides the block image.
    static void ShowTutorialMessage(platform::Engine& engine, const std::string& message, bool doesHaveBlockImage,
                                    bool showUserRequestToNotShowAgain, const std::string& messageKey);

    std::string currentMessage;  // the message last shown; kept while the box is hidden
    platform::Weak<platform::UiText> text;
    // The dimmed backdrop shown behind the box with some messages.
    platform::Weak<platform::GameObject> blockImage;
};

}  // namespace quendar

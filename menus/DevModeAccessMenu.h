#pragma once
// The screen that switches developer mode: typing the build's access code
// into its field turns the mode on (more text afterwards leaves it on), its
// leave button turns it off. Each frame the objects it lists for developer
// mode are shown exactly while the mode is on, and the others exactly while it
// is off. The code is a setting of the build (QUENDAR_DEV_ACCESS_CODE) and is
// never logged.
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace quendar {

class DevModeAccessMenu : public platform::Component {
public:
    void VisitSettings(platform::SettingsVisitor& settings) override;
    void Start() override;
    void Update() override;

    // The build's access code.
    static const std::string& AccessCode();
    // Turns developer mode on when password is the whole access code; anything else changes nothing.
    void CheckPassword(const std::string& password);
    void EnterDevMode();
    void LeaveDevMode();

    // Settings: objects (see MenuLinks).
    std::string passwordInput = "Code";  // an InputField
    std::vector<std::string> showWhenInDevMode;
    std::vector<std::string> hideWhenInDevMode;
    std::string devMenu;      // hidden when the screen starts
    std::string leaveButton;  // LeaveDevMode on click

private:
    std::vector<platform::Weak<platform::GameObject>> shownInDevMode_;
    std::vector<platform::Weak<platform::GameObject>> hiddenInDevMode_;
};

}  // namespace quendar

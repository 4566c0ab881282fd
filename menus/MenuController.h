#pragma once
// An animated panel. Its animator plays the state "show" while the panel is
// shown and "hide" as it closes; the end of "hide" switches the panel's canvas
// off. The panel starts hidden. onShown and onHidden follow real changes only:
// showing a shown panel or closing a hidden one tells nobody.
#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/ui/UiEvent.h"

namespace platform {
class Canvas;
class UiAnimator;
}  // namespace platform

namespace quendar {

class MenuController : public platform::Component {
public:
    static constexpr const char* kShowState = "show";
    static constexpr const char* kHideState = "hide";

    void Awake() override;
    void Update() override;

    // Switches the panel's object and canvas on and plays "show".
    void Show();
    // Plays "hide" when the panel has an animator and is shown; otherwise nothing.
    void Close();
    // The end of the hide animation: switches the canvas off.
    void FinishedClosing();
    // Shown, and not yet finished closing.
    bool IsShown() const { return shown_; }

    platform::UiEvent<> onShown;
    platform::UiEvent<> onHidden;

private:
    platform::Weak<platform::UiAnimator> animator_;
    platform::Weak<platform::Canvas> canvas_;
    bool shown_ = false;
};

}  // namespace quendar

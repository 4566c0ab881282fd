#pragma once
// A button: onClick runs when a pointer presses and releases it without
// dragging, while it is interactable (see Selectable).
#include "platform/ui/Selectable.h"
#include "platform/ui/UiEvent.h"

namespace platform {

class Button : public Selectable, public IPointerClickHandler {
public:
    UiEvent<> onClick;

    void OnPointerClick(PointerEvent& event) override;
    // Clicks the button from code, as a pointer would (nothing when it does not respond).
    void Press();
};

}  // namespace platform

/*
 * Sends pointer clicks and clicks from code through one check before onClick.
 */
#include "platform/ui/Button.h"

namespace platform {

void Button::OnPointerClick(PointerEvent&) { Press(); }

void Button::Press() {
    if (!IsActiveAndEnabled() || !IsInteractable()) return;
    onClick.Invoke();
}

}  // namespace platform

/*
 * Sets the part's position each frame from the place Start recorded instead of adding to the
 * current one, so holding a button cannot pile up the shift; other code's moves of the part are
 * overwritten.
 */
#include "hud/IfPressedMoveDown.h"

#include "platform/core/GameObject.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Selectable.h"

namespace quendar {

void IfPressedMoveDown::Awake() { button_ = gameObject().GetComponentInChildren<platform::Selectable>(true); }

void IfPressedMoveDown::Start() {
    if (platform::RectTransform* part = moveDown.Get()) restPosition_ = part->anchoredPosition;
}

void IfPressedMoveDown::Update() {
    platform::RectTransform* part = moveDown.Get();
    if (!part) return;
    const bool pressed = isDown_ && button_ && button_->IsInteractable();
    // Reference units grow downward.
    part->anchoredPosition = restPosition_ + platform::Vec2{0, pressed ? amountToMoveDown : 0};
}

}  // namespace quendar

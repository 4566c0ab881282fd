#pragma once
// Presses a button's face in: while a pointer holds the button down and the
// button responds, the moveDown part sits amountToMoveDown lower than its place.
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"
#include "platform/ui/PointerHandlers.h"

namespace platform {
class RectTransform;
class Selectable;
}  // namespace platform

namespace quendar {

class IfPressedMoveDown : public platform::Component,
                          public platform::IPointerDownHandler,
                          public platform::IPointerUpHandler {
public:
    platform::Weak<platform::RectTransform> moveDown;
    float amountToMoveDown = 2.5f;  // reference units

    // Finds the button (or toggle) on the object or under it, hidden ones included.
    void Awake() override;
    // Records moveDown's place.
    void Start() override;
    void Update() override;
    void OnDisable() override { isDown_ = false; }
    void OnPointerDown(platform::PointerEvent& event) override { isDown_ = true; }
    void OnPointerUp(platform::PointerEvent& event) override { isDown_ = false; }

private:
    platform::Weak<platform::Selectable> button_;
    platform::Vec2 restPosition_;
    bool isDown_ = false;
};

}  // namespace quendar

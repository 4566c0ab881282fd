#pragma once
// The floating joystick of a unit control panel. A drag on its area centres
// it under the finger (never left of or below its rest place), the knob
// follows the finger up to one travel from the centre, and each fixed step the
// controlled unit runs the knob's way. The directions the knob passes are
// stamped, for the panels' sweep-then-press special moves.
//
// Joystick space: the knob parent's reference units over `travel`, y up, so
// `dir` has length 1 at full travel and y > 0 points up, as on the battlefield.
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"
#include "platform/ui/PointerHandlers.h"

namespace platform {
class GameObject;
}

namespace quendar {

class Joystick : public platform::Component,
                 public platform::IBeginDragHandler,
                 public platform::IDragHandler,
                 public platform::IEndDragHandler {
public:
    // How hard the knob's full travel drives the unit, in units of its run power.
    static constexpr float kRunFactor = 1.3f;
    // Half-width of each direction's cone, degrees.
    static constexpr float kConeDegrees = 15;

    platform::Weak<platform::GameObject> joystickBacking;
    platform::Weak<platform::GameObject> joystick;  // the knob
    float travel = 60;  // reference units of finger travel for a full-length dir
    platform::Vec2 joystickOriginalStartingPosition;
    platform::Vec2 currentJoystickOrigin;
    platform::Vec2 dir;
    float lastJoystickDownRightTime = 0, lastJoystickRightTime = 0, lastJoystickDownLeftTime = 0,
          lastJoystickLeftTime = 0;
    bool isJoystickDown = false;
    bool isSetup = false;

    // Records the knob's rest place.
    void Start() override;
    // Steers the controlled unit while the knob is held.
    void FixedUpdate() override;
    // A hidden panel lets go of its joystick.
    void OnDisable() override;

    void OnBeginDrag(platform::PointerEvent& event) override;
    void OnDrag(platform::PointerEvent& event) override;
    void OnEndDrag(platform::PointerEvent& event) override;

    // Lets go: the knob and its ring back at rest.
    void Release();
    // Stamps the direction dir points in (game clock), for the sweeps.
    void RecordDirection(platform::Vec2 direction);

private:
    platform::Vec2 ToJoystickSpace(platform::Vec2 screenPoint) const;
    static void PlaceAt(platform::GameObject* part, platform::Vec2 at, float travel);
};

}  // namespace quendar

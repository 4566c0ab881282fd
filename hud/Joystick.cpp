/*
 * Turns a drag on the stick into a direction of length at most 1 and drives the selected unit with
 * it on each fixed step. OnBeginDrag sets the centre, OnDrag updates dir and the times of the last
 * sweeps, and Release clears dir and returns the parts to the rest place that Start recorded.
 * Positions are held in units of travel with y up, so ToJoystickSpace and PlaceAt flip the sign
 * between these and the UI's downward y.
 */
#include "hud/Joystick.h"

#include <algorithm>
#include <cmath>

#include "battle/UserInterface.h"
#include "hud/UnitCommands.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "units/Unit.h"
#include "units/UnitList.h"

namespace quendar {

using platform::Vec2;

namespace {
bool Within(float angle, float of) { return std::fabs(angle - of) < Joystick::kConeDegrees; }
}  // namespace

void Joystick::Start() {
    const auto* knob = joystick ? joystick->GetComponent<platform::RectTransform>() : nullptr;
    if (knob) joystickOriginalStartingPosition = {knob->anchoredPosition.x / travel, -knob->anchoredPosition.y / travel};
    currentJoystickOrigin = joystickOriginalStartingPosition;
    isSetup = true;
}

void Joystick::OnDisable() {
    // Until Start has recorded the rest place there is nothing to return to. After it, the release
    // ends a drag cut short by hiding, so the unit does not run on when the stick returns.
    if (isSetup) Release();
}

Vec2 Joystick::ToJoystickSpace(Vec2 screenPoint) const {
    platform::GameObject* parent = joystick ? joystick->parent() : nullptr;
    const auto node = parent ? platform::Canvas::NodeOf(*parent) : std::nullopt;
    if (!node) return {};
    const Vec2 local = node->space.FromScreen(screenPoint) - node->rect.Min();
    return {local.x / travel, -local.y / travel};
}

void Joystick::PlaceAt(platform::GameObject* part, Vec2 at, float travel) {
    if (auto* rect = part ? part->GetComponent<platform::RectTransform>() : nullptr)
        rect->anchoredPosition = {at.x * travel, -at.y * travel};
}

void Joystick::OnBeginDrag(platform::PointerEvent& event) {
    isJoystickDown = true;
    // With the rest place at {1, -2}, a finger at {0.5, -1} gives the centre {1, -1}, so the knob
    // starts half a unit to the left.
    const Vec2 finger = ToJoystickSpace(event.position);
    // The centre floats right of and above its rest place, never left of or below it.
    currentJoystickOrigin = {std::max(finger.x, joystickOriginalStartingPosition.x),
                             std::max(finger.y, joystickOriginalStartingPosition.y)};
    PlaceAt(joystickBacking.Get(), currentJoystickOrigin, travel);
    OnDrag(event);
}

void Joystick::OnDrag(platform::PointerEvent& event) {
    if (!isJoystickDown) return;
    Vec2 offset = ToJoystickSpace(event.position) - currentJoystickOrigin;
    const float length = std::sqrt(offset.x * offset.x + offset.y * offset.y);
    // Within the circle the offset keeps its length, so a half push runs at half power; beyond it
    // only the direction counts: {3, 4} has length 5 and becomes {0.6, 0.8}.
    if (length > 1) offset = offset / length;
    dir = offset;
    PlaceAt(joystick.Get(), currentJoystickOrigin + dir, travel);
    RecordDirection(dir);
}

void Joystick::OnEndDrag(platform::PointerEvent&) { Release(); }

void Joystick::Release() {
    isJoystickDown = false;
    dir = {};
    currentJoystickOrigin = joystickOriginalStartingPosition;
    PlaceAt(joystick.Get(), joystickOriginalStartingPosition, travel);
    PlaceAt(joystickBacking.Get(), joystickOriginalStartingPosition, travel);
}

void Joystick::RecordDirection(Vec2 direction) {
    const float theta = std::atan2(direction.y, direction.x) * platform::kRad2Deg;
    const auto now = static_cast<float>(engine().clock().Time());
    // Straight down belongs to neither diagonal; right is only the cone's lower half,
    // so a sweep that ends slightly upward records no right.
    if (Within(theta, -90)) return;
    if (Within(theta, -45)) {
        lastJoystickDownRightTime = now;
    } else if (Within(theta, -135)) {
        lastJoystickDownLeftTime = now;
    } else if (Within(theta, -180) || Within(theta, 180)) {
        // atan2 gives left as nearly 180 or nearly -180, depending on whether the stick points
        // slightly up or down, so both ends are tested.
        lastJoystickLeftTime = now;
    } else if (!Within(theta, 15) && !Within(theta, 45) && Within(theta, 0)) {
        lastJoystickRightTime = now;
    }
}

void Joystick::FixedUpdate() {
    if (!isJoystickDown) return;
    const UserInterface* input = UserInterface::Instance(engine());
    Unit* unit = input ? AsUnit(input->UnitSelected()) : nullptr;
    if (!unit || unit->IsDead()) return;
    UnitCommands commands(*unit);
    if (commands.IsHeldByWall()) return;
    const float power = kRunFactor * commands.RunPower();
    commands.Run({dir.x * power, dir.y * power});
}

}  // namespace quendar

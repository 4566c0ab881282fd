/*
 * Turns pointer drags into an archer's facing, aim and draw power. OnBeginDrag stores the start
 * point and raises isABowDraw, OnDrag measures from that point and keeps the power, UpdateFrame
 * applies that power again while the finger rests, and OnEndDrag drops the flag and releases.
 * UpdateStep moves the unit by keys and matches the arrow button to launchedProjectile, which
 * lives in UserInterface along with the arrowToFollow callback set here.
 */
#include "hud/ArcherControls.h"

#include <algorithm>
#include <cmath>

#include "battle/UserInterface.h"
#include "platform/core/Camera.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "units/Archer.h"

namespace quendar {

using platform::Vec2;

// The drag is mirrored for a right-facing archer and the angle negated for a left-facing one, so
// pulling down and back gives a positive aim both ways. Facing right on a 1280 wide screen, a drag
// of (-100, 100) becomes (100, -100): aim 45 degrees, power 141 / 256 = 0.55.
ArcherControls::Aim ArcherControls::AimOfDrag(Vec2 d, float facing, Vec2 screenSize) {
    Aim aim;
    const float density = screenSize.y > 0 ? screenSize.y / REFERENCE_HEIGHT : 1.f;
    if (d.Length() > TURN_THRESHOLD * density) {
        facing = d.x > 0 ? -1.f : 1.f;  // pulling left turns it right
        aim.facing = facing;
    }
    if (facing > 0) d = d * -1.f;
    aim.power = screenSize.x > 0 ? std::clamp(d.Length() / (FULL_DRAW_SHARE * screenSize.x), 0.f, 1.f) : 0.f;
    if (d.SqrLength() > 0) {
        // Screen y grows downward: up on the screen is up on the field.
        const float a = std::atan2(-d.y, d.x) * platform::kRad2Deg;
        // A drag too short to turn the archer may point the wrong way and give an angle past
        // vertical; the clamp stops it there.
        aim.targetAim = std::clamp(facing > 0 ? a : -a, -90.f, 90.f);
    }
    return aim;
}

void ArcherControls::Start() {
    // The archer shoots by dragging.
    if (platform::GameObject* attack = attackButton.Get()) attack->SetActive(false);
    // The callback holds this panel's address, so OnDestroy has to clear it.
    if (UserInterface* input = UserInterface::Instance(engine())) input->arrowToFollow = [this] { return ArrowToFollow(); };
}

void ArcherControls::OnDestroy() {
    if (UserInterface* input = UserInterface::Instance(engine())) input->arrowToFollow = nullptr;
}

void ArcherControls::OnDisable() {
    // Hidden: the projectile is forgotten, and the button waits for the next one.
    if (UserInterface* input = UserInterface::Instance(engine())) input->launchedProjectile = nullptr;
    if (platform::GameObject* button = arrowCam.Get()) button->SetActive(false);
}

platform::GameObject* ArcherControls::ArrowToFollow() const {
    const UserInterface* input = UserInterface::Instance(engine());
    platform::GameObject* arrow = input ? input->launchedProjectile.Get() : nullptr;
    // An arrow that has been deactivated, or a hidden panel, ends the following even if the button
    // still counts as held.
    if (!arrow || !arrow->activeInHierarchy() || !gameObject().activeInHierarchy()) return nullptr;
    return IsHeld(arrowCam.Get()) ? arrow : nullptr;
}

Archer* ArcherControls::ControlledArcher() const { return dynamic_cast<Archer*>(ControlledUnit()); }

void ArcherControls::OnShown() {
    Controls::OnShown();
    // Drops a drag left from before, so OnDrag and OnEndDrag do nothing until a new OnBeginDrag.
    isABowDraw = false;
    if (Archer* archer = ControlledArcher()) archer->ReleaseAttack();
}

void ArcherControls::OnBeginDrag(platform::PointerEvent& event) {
    isABowDraw = true;
    startDrawPosition = event.position;
    // The offset is zero here, so the draw begins at power 0 with a level aim.
    OnDrag(event);
}

void ArcherControls::OnDrag(platform::PointerEvent& event) {
    Archer* archer = ControlledArcher();
    if (!isABowDraw || !archer) return;
    const Aim aim = AimOfDrag(event.position - startDrawPosition, archer->directionFacing,
                              engine().mainCamera().Viewport());
    if (aim.facing) archer->directionFacing = *aim.facing;
    power = aim.power;
    archer->Aim(aim.targetAim);
    UpdateTouchPosition();
}

void ArcherControls::OnEndDrag(platform::PointerEvent&) {
    Archer* archer = ControlledArcher();
    if (!isABowDraw || !archer) return;
    isABowDraw = false;
    archer->ReleaseAttack();
}

void ArcherControls::OnPointerUp(platform::PointerEvent&) { PointerUpOnArcherView(); }

void ArcherControls::PointerUpOnArcherView() {
    UserInterface* input = UserInterface::Instance(engine());
    if (!input) return;
    const float now = static_cast<float>(engine().clock().Time());
    // lastTapTime starts at minus infinity, so a first lift cannot pass as the second of a pair.
    if (now - lastTapTime < input->doubleTapSeconds) {
        input->DeselectUnit();
        input->CheckForTouchOnUnit();
    }
    lastTapTime = now;
}

void ArcherControls::UpdateTouchPosition() {
    Archer* archer = ControlledArcher();
    if (!archer) return;
    if (isABowDraw)
        archer->DrawBow(power);
    else
        archer->Aim(0);
}

void ArcherControls::UpdateFrame() {
    // UpdateFrame does nothing while game time stands still, so the draw holds where it is.
    if (engine().clock().TimeScale() == 0 || !ControlledArcher()) return;
    UpdateTouchPosition();
}

void ArcherControls::UpdateStep() {
    Unit* unit = ControlledArcher();
    if (!unit) return;
    UserInterface* input = UserInterface::Instance(engine());
    // Forget an inactive projectile before hasArrow is read, so the button hides in this same
    // step.
    if (input && input->launchedProjectile && !input->launchedProjectile->activeInHierarchy())
        input->launchedProjectile = nullptr;
    const bool hasArrow = input && input->launchedProjectile;
    if (platform::GameObject* button = arrowCam.Get(); button && button->activeSelf() != hasArrow)
        button->SetActive(hasArrow);
    const Vec2 move = KeyMove() * (kKeyRunFactor * unit->runPower);
    if (!unit->IsBehindWall()) unit->Run(move.x, move.y, true);
}

}  // namespace quendar

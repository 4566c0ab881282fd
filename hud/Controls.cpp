/*
 * Turns held buttons, joystick sweeps and keys into commands for the controlled unit. The work is
 * split over two clocks: the fixed step reads the buttons into the IsDown flags and acts on the
 * keyboard, while the frame acts on those flags. A press counts as new when a flag is set but its
 * Previous copy, taken at the end of the last processed frame, is not. The unit is looked up
 * afresh in each step and frame, and nothing happens without a living one.
 */
#include "hud/Controls.h"

#include <cmath>
#include <exception>
#include <string>

#include "battle/GameController.h"
#include "battle/Pools.h"
#include "battle/UserInterface.h"
#include "battle/WorldText.h"
#include "hud/Hud.h"
#include "hud/Joystick.h"
#include "hud/UnitCommands.h"
#include "levels/Level.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Input.h"
#include "platform/core/Log.h"
#include "platform/physics/BoxCollider.h"
#include "platform/ui/UiAnimator.h"
#include "platform/ui/UiImage.h"
#include "units/Unit.h"
#include "units/UnitList.h"

namespace quendar {

using platform::Key;
using platform::Vec2;

namespace {

// One faulty step must not stop the controls: the failure is logged and the next step runs as usual.
template <class F>
void Guarded(const char* where, F&& work) {
    // The rest of the failing step's work is skipped, and commands already given stay given. Only
    // exceptions derived from std::exception are caught.
    try {
        work();
    } catch (const std::exception& e) {
        platform::Log::Warning(std::string("Controls: ") + where + " failed: " + e.what());
    }
}

bool AnyKey(const platform::Input& input, Key a, Key b) { return input.GetKey(a) || input.GetKey(b); }

}  // namespace

Unit* Controls::ControlledUnit() const {
    const UserInterface* input = UserInterface::Instance(engine());
    Unit* unit = input ? AsUnit(input->UnitSelected()) : nullptr;
    // A dead unit counts as none even while the input still has it selected, so callers need just
    // the one null check.
    return unit && !unit->IsDead() ? unit : nullptr;
}

bool Controls::UnitHasBlockButton(UnitType kind) { return kind != UnitType::VEDUV && kind != UnitType::KING; }

bool Controls::IsHeld(const platform::GameObject* button) {
    const auto* animator = button ? button->GetComponent<platform::UiAnimator>() : nullptr;
    // A hidden button is never held, even if its animator was left in the state "Pressed".
    return animator && button->activeInHierarchy() && animator->IsInState("Pressed");
}

void Controls::OnEnable() { OnShown(); }

void Controls::OnShown() {
    primaryButtonIsDown = secondaryButtonIsDown = false;
    UpdateMaxMinionsText();
    Unit* unit = ControlledUnit();
    // Stored before the early return, so that a panel without a block button does not run OnShown
    // again every frame for the same unit.
    shownFor_ = unit;
    platform::GameObject* block = blockButton.Get();
    if (!unit || !block) return;
    const UnitCommands commands(*unit);
    // A giant's block button casts its stun, so it is hidden until the giant can cast it.
    const bool lockedQuake = UnitCommands::IsGiantKind(unit->type) && !commands.CanCastStun();
    block->SetActive(UnitHasBlockButton(unit->type) && !lockedQuake);
}

void Controls::UpdateMaxMinionsText() {
    platform::GameObject* notice = maxMinions.Get();
    if (!notice) return;
    Unit* unit = ControlledUnit();
    notice->SetActive(unit && unit->type == UnitType::DUROZOVO && UnitCommands(*unit).IsAtMaxMinions());
}

// ---- Each fixed step ----------------------------------------------------------

void Controls::FixedUpdate() { UpdateStep(); }

void Controls::UpdateStep() {
    Unit* unit = ControlledUnit();
    if (!unit) return;
    Guarded("a step", [&] {
        UpdateMaxMinionsText();
        const bool attackHeld = IsHeld(attackButton.Get());
        const bool blockHeld = IsHeld(blockButton.Get());
        const bool miner = unit->type == UnitType::MINER;
        // The flags name roles, not places on the screen. Swapping here lets HoldButtons treat
        // primary as the fight for every kind.
        primaryButtonIsDown = miner ? blockHeld : attackHeld;
        secondaryButtonIsDown = miner ? attackHeld : blockHeld;
        UnitCommands commands(*unit);
        ReadKeyboard(commands);
    });
}

Vec2 Controls::KeyMove() const {
    const platform::Input& input = engine().input();
    Vec2 move;
    if (joystick && joystick->isJoystickDown) return move;
    // Later keys win within an axis.
    if (AnyKey(input, Key::D, Key::Right)) move.x = 1;
    if (AnyKey(input, Key::A, Key::Left)) move.x = -1;
    if (AnyKey(input, Key::W, Key::Up)) move.y = 1;
    if (AnyKey(input, Key::S, Key::Down)) move.y = -1;
    // Without this a diagonal would be faster: W and D together give (1, 1) with length 1.41,
    // which becomes about (0.71, 0.71). With no key down the length is 0 and the division is
    // skipped.
    const float length = std::sqrt(move.x * move.x + move.y * move.y);
    return length > 0 ? move / length : move;
}

void Controls::ReadKeyboard(UnitCommands& unit) {
    const platform::Input& input = engine().input();
    const Vec2 move = KeyMove();
    const UnitType kind = unit.Kind();
    // Reads the key as held, so the command is given again on every fixed step until the key is
    // released.
    if (input.GetKey(Key::Q)) {
        if (kind == UnitType::DUROZOVO)
            unit.CastSummon();
        else if (kind == UnitType::MINER)
            unit.Attack();
        else
            unit.Block();
    }
    if (input.GetKey(Key::Space)) {
        // A miner at a mine works with Space and fights with Q; away from a mine both keys attack.
        // The latched press tells a new press from a held key, so a full bag brings one notice per
        // press.
        if (kind == UnitType::MINER && unit.CurrentMine())
            MineOrNotify(unit, input.GetKeyDownLatched(Key::Space));
        else
            unit.Attack();
    }
    if (input.GetKey(Key::F)) {
        if (kind == UnitType::RIZUVUREVA) unit.JumpAttack();
        if (kind == UnitType::GIANT) unit.CastStun();
        if (UnitCommands::IsZivizuvuKind(kind)) unit.ThrowSpear();
    }
    if (input.GetKey(Key::G) && UnitCommands::IsZivizuvuKind(kind)) unit.HeadButt();
    if (!unit.IsBehindWall()) unit.Run(move * (kKeyRunFactor * unit.RunPower()));
}

// ---- Each frame ---------------------------------------------------------------

void Controls::Update() { UpdateFrame(); }

void Controls::UpdateFrame() {
    // While time stands still nothing is acted on and the Previous flags keep their values.
    if (engine().clock().TimeScale() == 0) return;
    Unit* unit = ControlledUnit();
    const Hud* hud = Hud::Instance(engine());
    if (!unit || !hud || !hud->currentControls) return;
    // The same panel now serves another unit (control passed between two of a kind).
    if (shownFor_.Get() != unit) OnShown();
    Guarded("a frame", [&] {
        UnitCommands commands(*unit);
        ShowCooldowns(commands);
        SpecialMoves(commands);
        HoldButtons(commands);
    });
    // Copied outside the guard, so a failed frame cannot make a held button look newly pressed in
    // the next one. If no fixed step runs between two frames the flags match, and the press is no
    // longer new.
    primaryButtonIsDownPrevious = primaryButtonIsDown;
    secondaryButtonIsDownPrevious = secondaryButtonIsDown;
}

void Controls::ShowCooldowns(UnitCommands& unit) {
    // A full cover means not ready.
    platform::UiImage* primary = primaryCooldown.Get();
    platform::UiImage* secondary = secondaryCooldown.Get();
    if (unit.Kind() == UnitType::DUROZOVO) {
        // The cooldown value counts up to readiness: at 0.25 the cover is 0.75 full, at 1 it is
        // gone.
        if (primary) primary->SetFillAmount(1 - unit.StunCooldown());
        if (secondary) secondary->SetFillAmount(unit.IsAtMaxMinions() ? 1 : 1 - unit.SummonCooldown());
    } else if (UnitCommands::IsGiantKind(unit.Kind())) {
        // The giant's blows have no cooldown; its earthquake's shows on the button that quakes.
        if (primary) primary->SetFillAmount(0);
        if (secondary) secondary->SetFillAmount(1 - unit.StunCooldown());
    }
}

void Controls::SpecialMoves(UnitCommands& unit) {
    const UnitType kind = unit.Kind();
    const bool spear = UnitCommands::IsZivizuvuKind(kind);
    // The kind is tested first because a successful sweep check uses the sweep up; a kind without
    // the move must not spend it. For the same reason a head butt leaves a spear throw only if the
    // sweep to the other side is also waiting.
    if (spear && IsFireBallBlockButton()) unit.HeadButt();
    if (spear && IsFireBall()) unit.ThrowSpear();
    if (kind == UnitType::RIZUVUREVA && IsFireBall()) unit.JumpAttack();
    if (UnitCommands::IsGiantKind(kind) && IsFireBall()) unit.CastStun();
}

void Controls::HoldButtons(UnitCommands& unit) {
    // The primary button wins when both are held.
    if (primaryButtonIsDown) {
        unit.Attack();
        return;
    }
    if (!secondaryButtonIsDown) return;
    const UnitType kind = unit.Kind();
    if (kind == UnitType::MINER && unit.CurrentMine())
        MineOrNotify(unit, !secondaryButtonIsDownPrevious);
    else if (kind == UnitType::DUROZOVO)
        unit.CastSummon();
    else if (UnitCommands::IsGiantKind(kind))
        unit.CastStun();
    else
        unit.Block();
}

void Controls::MineOrNotify(UnitCommands& unit, bool isNewPress) {
    Mine* mine = unit.CurrentMine();
    if (!unit.IsBagFull()) {
        // With room in the bag but no mine, nothing happens.
        if (mine) unit.MineGold(*mine);
    } else if (isNewPress) {
        SpawnDropGoldOffNotification(unit.unit());
    }
}

// ---- Sweeps -------------------------------------------------------------------

bool Controls::IsFireBall() { return IsSweep(primaryButtonIsDown, primaryButtonIsDownPrevious); }

bool Controls::IsFireBallBlockButton() { return IsSweep(secondaryButtonIsDown, secondaryButtonIsDownPrevious); }

bool Controls::IsSweep(bool isDown, bool wasDown) {
    Joystick* stick = joystick.Get();
    // Only the frame in which the press begins can count, so a button already held through a sweep
    // does not set off the move.
    if (!stick || !isDown || wasDown) return false;
    const auto now = static_cast<float>(engine().clock().Time());
    // The stick must pass the diagonal first and the side after it. With the diagonal at 10.0 s
    // and the side at 10.2 s, a press at 10.5 s counts and one at 10.8 s is too late.
    if (stick->lastJoystickRightTime > stick->lastJoystickDownRightTime &&
        now - stick->lastJoystickDownRightTime < kSweepWindow) {
        // Equal times fail the comparison above, so the same sweep cannot serve a second press.
        stick->lastJoystickRightTime = stick->lastJoystickDownRightTime = 0;
        return true;
    }
    if (stick->lastJoystickLeftTime > stick->lastJoystickDownLeftTime &&
        now - stick->lastJoystickDownLeftTime < kSweepWindow) {
        stick->lastJoystickLeftTime = stick->lastJoystickDownLeftTime = 0;
        return true;
    }
    return false;
}

// ---- The miner's notice -------------------------------------------------------

void Controls::SpawnDropGoldOffNotification(Unit& miner) {
    if (const Level* level = Level::Instance(engine()); level && level->isInRailsTutorial) return;
    platform::GameObject* notice = Pools::GetEffect(engine(), "DropOffGold");
    if (!notice) return;
    const GameController* controller = GameController::Instance(engine());
    if (platform::GameObject* canvas = controller ? controller->screenSpaceCanvas.Get() : nullptr)
        notice->SetParent(canvas, false);
    const platform::BoxCollider* box = miner.boxCollider2d.Get();
    const Vec2 at = miner.Position();
    // Without a collider the bounds shrink to the miner's position, and the notice appears right
    // there instead of above its head.
    const platform::Rect bounds = box ? box->WorldBounds() : platform::Rect{at.x, at.y, 0, 0};
    // Centred across the bounds and set on their top edge, since world y grows upwards: bounds
    // from y 2 with height 3 give 5. The notice keeps its own depth.
    notice->transform().SetPosition({bounds.Center().x, bounds.y + bounds.h, notice->transform().Position().z});
    if (auto* text = notice->GetComponentInChildren<WorldText>(true)) text->sortingLayer = "Stage";
}

}  // namespace quendar

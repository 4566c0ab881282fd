#pragma once
// A unit control panel: shown by the HUD while the player controls a unit
// (Hud::ActivateUnitControls), it steers that unit with its joystick and acts
// with its two buttons, the sweep-then-press special moves, and on the
// keyboard: W/A/S/D or the arrow keys run, Space and Q are the two moves, F
// and G the kinds' specials. The controlled unit is the battle input's
// (UserInterface::UnitSelected); its kind, not the panel, decides what each
// button does, since one panel serves every kind without one of its own.
//
// Button roles: the primary button is attackButton and the secondary
// blockButton, except for the miner, whose primary is blockButton (its fight)
// and secondary attackButton (its mining). A button counts as held while its
// animator is in the state "Pressed".
#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "store/UnitType.h"

namespace platform {
class GameObject;
class UiImage;
}  // namespace platform

namespace quendar {

class Joystick;
class Unit;
class UnitCommands;

class Controls : public platform::Component {
public:
    // Seconds from passing the down diagonal to the press that makes a sweep a special move.
    static constexpr float kSweepWindow = 0.7f;
    // How hard a held run key drives the unit, in units of its run power (Run caps it at the power).
    static constexpr float kKeyRunFactor = 100;

    platform::Weak<Joystick> joystick;
    platform::Weak<platform::GameObject> attackButton, blockButton;
    bool primaryButtonIsDown = false, secondaryButtonIsDown = false;
    bool primaryButtonIsDownPrevious = false, secondaryButtonIsDownPrevious = false;
    platform::Weak<platform::UiImage> primaryCooldown, secondaryCooldown;
    // The notice that a Durozovo has all the minions it may have.
    platform::Weak<platform::GameObject> maxMinions;

    void OnEnable() override;
    void FixedUpdate() override;
    void Update() override;

    // Each time the panel is shown, and when the unit it serves changes: button
    // states cleared, the notice refreshed, and the block button only for a kind that blocks.
    virtual void OnShown();
    // Each fixed step: the button states read, then the keyboard.
    virtual void UpdateStep();
    // Each frame: cooldown covers, the special moves and the held buttons.
    virtual void UpdateFrame();

    // False for the Veduv and the King, which have no guard.
    static bool UnitHasBlockButton(UnitType kind);
    // The first frame of a press of the primary (secondary) button right after a sweep.
    bool IsFireBall();
    bool IsFireBallBlockButton();
    // The "bag full, take the gold home" notice over a miner; none during a scripted lesson.
    void SpawnDropGoldOffNotification(Unit& miner);
    // Shows maxMinions only while the controlled Durozovo has all its minions.
    void UpdateMaxMinionsText();

    // The controlled unit when it lives; nullptr otherwise.
    Unit* ControlledUnit() const;

protected:
    // The run keys' direction, of length 1 or 0; nothing while the joystick is held, so the two never push at once.
    platform::Vec2 KeyMove() const;
    // The button is shown and its animator is in the state "Pressed".
    static bool IsHeld(const platform::GameObject* button);

private:
    bool IsSweep(bool isDown, bool wasDown);
    void ReadKeyboard(UnitCommands& unit);
    void ShowCooldowns(UnitCommands& unit);
    void SpecialMoves(UnitCommands& unit);
    void HoldButtons(UnitCommands& unit);
    // The miner's mining move: mine while the bag has room, else the notice once per press.
    void MineOrNotify(UnitCommands& unit, bool isNewPress);

    platform::Weak<Unit> shownFor_;
};

}  // namespace quendar

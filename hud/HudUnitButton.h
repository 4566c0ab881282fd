#pragma once
// One build button of the HUD: what the kind costs, how many of it wait in the
// friendly build queue, the spinner of the one in training, the cancel button,
// and the pulse and sparks while training haste is active.
#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "store/UnitType.h"

namespace platform {
class Button;
class GameObject;
class UiImage;
class UiText;
}  // namespace platform

namespace quendar {

class ButtonSparkles;
class Team;

class HudUnitButton : public platform::Component {
public:
    void Update() override;

    // Cancels the newest queued unit of the kind, refunded, with the cancel sound.
    void CancelButton();
    // The button on its own object, or nullptr.
    platform::Button* OwnButton();
    // The spinner's fill for the head of the queue: its time left over its build time (0 when it has none).
    static float SpinnerFill(float timeRemaining, float buildTime);

    UnitType unitType = UnitType::MINER;
    // The kind's picture (a level may swap the sword fighter's).
    platform::Weak<platform::UiImage> icon;
    platform::Weak<platform::UiText> cost;
    platform::Weak<platform::UiText> queueCount;
    platform::Weak<platform::UiImage> buildTimer;
    platform::Weak<platform::Button> cancelButton;
    platform::Weak<platform::UiImage> outline;
    platform::Weak<ButtonSparkles> whipActivatedParticleSystem;
    int numToShow = 0;
    // The cancel shows while units of the kind queue and this is set (the HUD copies the battle's switch).
    bool cancelShown = true;
    float pulseRate = 1;      // radians a second of game time
    float pulseDistance = 2;  // reference units
    // The outline's reach this frame (its effect distance).
    float outlineDistance = 0;

private:
    // Found on first use, as the HUD sets it every frame; searched again only while there is none.
    platform::Weak<platform::Button> ownButton_;
    void ShowQueue(const Team& team);
    void ShowHaste(const Team& team);
    void ShowQueueParts(bool shown);
    void ShowCancel();
};

}  // namespace quendar

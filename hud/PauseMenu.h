#pragma once
// The pause menu: while its object is shown the battle stands still, whatever
// else sets the time scale meanwhile (a restart that reloads nothing); hiding
// it restores the time scale that was in force when it opened. It carries the
// music, sound and UI-size switches, the sub-menu of the battle's game type
// and the "are you sure" panel in front of leaving the battle.
#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace platform {
class GameObject;
class Toggle;
}  // namespace platform

namespace quendar {

class PauseMenu : public platform::Component {
public:
    static constexpr double kMixerSeconds = 0.5;

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    // The three switches' handlers: each stores its switch from the toggle.
    void MusicToggle();
    void SoundToggle();
    // On is the small UI.
    void UISizeToggle();
    // Closes the menu, giving back the time scale it found.
    void Resume();
    // Asks whether to leave the battle; the panel's yes leaves it (Quit).
    void AskToQuit();
    void ConfirmQuit();
    void CancelQuit();

    platform::Weak<platform::Toggle> toggleMusic, toggleSound, toggleUI;
    platform::Weak<platform::GameObject> campaignMenu, tournamentMenu, endlessUndeadMenu, areyouSure;

private:
    void ShowSwitches();
    void ShowSubMenuOfGameType();
    // The mixer follows the pair of sound switches.
    void MoveMixerToSnapshot();

    double timeScaleBeforePause_ = 1;
};

}  // namespace quendar

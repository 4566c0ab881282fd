/*
 * Holds the game clock at zero while the menu is enabled, and ties its switches and panels to the
 * game's settings. OnEnable saves the time scale, stops the clock, sets the toggles and picks the
 * sub-menu; Update repeats the stop, and OnDisable puts the saved scale back. The other public
 * methods are handlers for the toggles and buttons.
 */
#include "hud/PauseMenu.h"

#include "battle/BattleLevel.h"
#include "battle/GameController.h"
#include "battle/UserInterface.h"
#include "platform/audio/AudioMixer.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Toggle.h"
#include "services/SoundSettingsData.h"

namespace quendar {

namespace {
void Show(const platform::Weak<platform::GameObject>& object, bool shown) {
    if (platform::GameObject* o = object.Get()) o->SetActive(shown);
}
}  // namespace

void PauseMenu::OnEnable() {
    platform::GameClock& clock = engine().clock();
    // This must come before the clock is stopped; read afterwards it would save 0, and closing the
    // menu would leave the battle frozen.
    timeScaleBeforePause_ = clock.TimeScale();
    clock.SetTimeScale(0);
    ShowSwitches();
    ShowSubMenuOfGameType();
    // A question left open when the menu was last hidden does not greet the player on the next
    // pause.
    Show(areyouSure, false);
}

void PauseMenu::OnDisable() {
    // Leaving the scene is no resumption.
    if (gameObject().IsDestroyed()) return;
    // The time scale in force when the menu opened: a battle paused before its start stays unstarted.
    engine().clock().SetTimeScale(timeScaleBeforePause_);
}

void PauseMenu::Update() { engine().clock().SetTimeScale(0); }

void PauseMenu::ShowSwitches() {
    // Shown without telling the handlers: showing is no change of the switches.
    SoundSettingsData& sound = SoundSettingsData::Of(engine());
    if (platform::Toggle* t = toggleMusic.Get()) t->SetIsOn(sound.IsMusicEnabled(), false);
    if (platform::Toggle* t = toggleSound.Get()) t->SetIsOn(sound.IsSoundEnabled(), false);
    if (platform::Toggle* t = toggleUI.Get()) t->SetIsOn(UserInterface::GetUISize(engine()), false);
}

void PauseMenu::ShowSubMenuOfGameType() {
    GameController* controller = GameController::Instance(engine());
    BattleLevel* level = controller ? controller->GetLevel() : nullptr;
    // Without a level the three sub-menus keep the state they had.
    if (!level) return;
    using GAME_TYPE = BattleLevel::GAME_TYPE;
    const GAME_TYPE type = level->GetGameType();
    // Campaign and saga battles share one sub-menu. A game type named in none of these three lines
    // hides them all.
    Show(campaignMenu, type == GAME_TYPE::CAMPAIGN || type == GAME_TYPE::SAGA);
    Show(tournamentMenu, type == GAME_TYPE::TOURNAMENT);
    Show(endlessUndeadMenu, type == GAME_TYPE::ENDLESS_UNDEAD);
}

void PauseMenu::MusicToggle() {
    // The setting is stored first because MoveMixerToSnapshot takes the snapshot's name from the
    // stored settings; the other way round the mixer would go to the snapshot of the old pair.
    if (platform::Toggle* t = toggleMusic.Get()) SoundSettingsData::Of(engine()).SetMusicEnabled(t->isOn());
    MoveMixerToSnapshot();
}

void PauseMenu::SoundToggle() {
    if (platform::Toggle* t = toggleSound.Get()) SoundSettingsData::Of(engine()).SetEffectsEnabled(t->isOn());
    MoveMixerToSnapshot();
}

void PauseMenu::UISizeToggle() {
    platform::Toggle* t = toggleUI.Get();
    UserInterface* input = UserInterface::Instance(engine());
    // The size is set through the running UserInterface, so without one a flip of the toggle
    // changes nothing.
    if (t && input) input->SetUISize(t->isOn());
}

void PauseMenu::MoveMixerToSnapshot() {
    // One snapshot name stands for music and effects together, which is why both handlers end
    // here.
    platform::AudioMixer::Of(engine()).TransitionTo(SoundSettingsData::Of(engine()).GetAudioMixerSnapshotName(),
                                                    kMixerSeconds);
}

// Hiding the object is enough, as OnDisable then gives the clock its old time scale.
void PauseMenu::Resume() { gameObject().SetActive(false); }

void PauseMenu::AskToQuit() { Show(areyouSure, true); }

void PauseMenu::ConfirmQuit() {
    if (GameController* controller = GameController::Instance(engine())) controller->Quit();
}

void PauseMenu::CancelQuit() { Show(areyouSure, false); }

}  // namespace quendar

/*
 * Keeps one audio source in step with the game clock: each Update pauses it while the time scale
 * is 0 and gets it playing again once the scale is not 0. The source is held weakly. Start looks
 * it up, and Source() does so again when the reference is empty, so the clip methods do not depend
 * on Start having run.
 */
#include "battle/GameBackgroundMusic.h"

#include "battle/GameController.h"
#include "platform/audio/AudioMixer.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"

namespace quendar {

void GameBackgroundMusic::Start() { _backgroundMusic = gameObject().GetComponent<platform::AudioSource>(); }

platform::AudioSource* GameBackgroundMusic::Source() {
    if (!_backgroundMusic) _backgroundMusic = gameObject().GetComponent<platform::AudioSource>();
    return _backgroundMusic.Get();
}

void GameBackgroundMusic::Update() {
    platform::AudioSource* source = _backgroundMusic.Get();
    if (!GameController::Instance(engine()) || !source || !source->IsActiveAndEnabled()) return;
    const bool paused = engine().clock().TimeScale() == 0;
    if (paused && source->isPlaying()) {
        source->Pause();
    } else if (!paused && !source->isPlaying()) {
        // A paused source resumes where it stopped; Play is for one that has ended or was not
        // started yet.
        if (source->isPaused())
            source->UnPause();
        else
            source->Play();
    }
}

void GameBackgroundMusic::PlayAudioClip(const std::string& clip) {
    if (platform::AudioSource* source = Source())
        source->SetClip(clip.empty() ? nullptr : platform::AudioMixer::Of(engine()).clips().Get(clip));
}

void GameBackgroundMusic::PlayNonLoopingClip(const std::string& clip) {
    platform::AudioSource* source = Source();
    if (!source) return;
    PlayAudioClip(clip);
    source->SetEnabled(true);
    source->loop = false;
    source->Play();
}

}  // namespace quendar

/*
 * Looks its clip name up in the engine's mixer on each Play and hands the result to SoundManager
 * unless the lookup gives null.
 */
#include "services/PlaySoundClip.h"

#include "platform/audio/AudioMixer.h"
#include "services/SoundManager.h"

namespace quendar {

void PlaySoundClip::Play() {
    if (clip.empty()) return;
    platform::AudioClip* sound = platform::AudioMixer::Of(engine()).clips().Get(clip);
    if (sound) SoundManager::PlaySoundUserInterface(engine(), sound, 1);
}

void PlaySoundClip::VisitSettings(platform::SettingsVisitor& s) { s("clip", clip); }

}  // namespace quendar

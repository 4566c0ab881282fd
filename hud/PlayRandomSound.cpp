/*
 * Plays the configured key at volume 1 on enable; an empty key stays silent.
 */
#include "hud/PlayRandomSound.h"

#include "services/SoundManager.h"

namespace quendar {

void PlayRandomSound::OnEnable() {
    if (!sound.empty()) SoundManager::PlaySoundUserInterface(engine(), sound, 1);
}

}  // namespace quendar

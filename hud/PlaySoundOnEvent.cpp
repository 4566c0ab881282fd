/*
 * Hands the event's key to SoundManager together with the configured volume.
 */
#include "hud/PlaySoundOnEvent.h"

#include "services/SoundManager.h"

namespace quendar {

void PlaySoundOnEvent::PlaySound(const std::string& key) { SoundManager::PlaySoundUserInterface(engine(), key, volume); }

}  // namespace quendar

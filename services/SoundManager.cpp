#include "services/SoundManager.h"

namespace quendar {

SoundManager& SoundManager::Of(platform::Engine& engine) { return engine.GetOrCreateSystem<SoundManager>(); }

void SoundManager::PlayRandomSound(const std::string& sound, platform::Vec3 position, float volumeModifier,
                                   bool spatialize, int priority, MIXER_GROUP mixerGroup) {
    lastSound = sound;
    ++playCount;
}

void SoundManager::PlaySoundUserInterface(const std::string& sound, float volumeModifier) {
    lastSound = sound;
    ++playCount;
}

}  // namespace quendar

#pragma once
// Sound by key. Until the synthesised clips are wired to the audio device, a
// play request is only counted, so that the battle can call it everywhere.
#include <string>

#include "platform/core/Engine.h"

namespace quendar {

class SoundManager final : public platform::EngineSystem {
public:
    enum class MIXER_GROUP { UI = 0, DEFAULT = 1, DUCK1 = 2, DUCK2 = 3, DUCK3 = 4 };

    explicit SoundManager(platform::Engine&) {}
    // The engine's sound player.
    static SoundManager& Of(platform::Engine& engine);

    // Plays one of the sound's variations at the position.
    void PlayRandomSound(const std::string& sound, platform::Vec3 position, float volumeModifier,
                         bool spatialize, int priority, MIXER_GROUP mixerGroup);
    // Plays a sound of the interface, not placed in the world.
    void PlaySoundUserInterface(const std::string& sound, float volumeModifier);

    std::string lastSound;
    int playCount = 0;
};

}  // namespace quendar

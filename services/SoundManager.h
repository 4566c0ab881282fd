#pragma once
// Sound by key. Until the synthesised clips are wired to the audio device, a
// play request is only counted, so that the battle can call it everywhere.
#include <string>

#include "platform/core/Math.h"

namespace quendar {

class SoundManager {
public:
    enum class MIXER_GROUP { UI = 0, DEFAULT = 1, DUCK1 = 2, DUCK2 = 3, DUCK3 = 4 };

    static void PlayRandomSound(const std::string& sound, platform::Vec3 position, float volumeModifier,
                                bool spatialize, int priority, MIXER_GROUP mixerGroup);
    static void PlaySoundUserInterface(const std::string& sound, float volumeModifier);

    static std::string lastSound;
    static int playCount;
};

}  // namespace quendar

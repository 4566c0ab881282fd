#pragma once
// The player's two sound switches, music and effects, kept in the preference
// store as "isMusicEnabled" and "isEffectsEnabled" (1 on, 0 off; a missing key
// is on, any other whole number off). They are read on first use and written
// back on every change. The switches mute nothing themselves: the menus turn
// them into a mixer snapshot (GetAudioMixerSnapshotName) and move the mixer there.
#include <string>

#include "platform/core/Engine.h"

namespace quendar {

class SoundSettingsData final : public platform::EngineSystem {
public:
    explicit SoundSettingsData(platform::Engine& engine) : engine_(engine) {}
    // The engine's sound switches.
    static SoundSettingsData& Of(platform::Engine& engine);

    // The music switch, read first if need be.
    bool IsMusicEnabled();
    // The effects switch, read first if need be.
    bool IsSoundEnabled();
    // Sets the music switch and saves both (the effects switch as stored).
    void SetMusicEnabled(bool enabled);
    // Sets the effects switch and saves both (the music switch as stored).
    void SetEffectsEnabled(bool enabled);
    // Reads both switches from the preference store, once; later calls do nothing.
    void Load();
    // Writes both switches and saves the preference store.
    void Save();
    // The mixer snapshot of the two switches ("MusicWithEffects" and the rest); logs it.
    std::string GetAudioMixerSnapshotName();

private:
    // A stored switch: on for 1 or no value, off for any other whole number;
    // a value that is not a whole number keeps the default (on), logged.
    bool ReadSwitch(const char* key) const;

    platform::Engine& engine_;
    bool _isMusicEnabled = true;
    bool _isEffectsEnabled = true;
    bool _isLoaded = false;
};

}  // namespace quendar

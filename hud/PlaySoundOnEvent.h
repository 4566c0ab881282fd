#pragma once
// Lets an animation event play an interface sound by key at `volume`.
#include <string>

#include "platform/core/Component.h"

namespace quendar {

class PlaySoundOnEvent : public platform::Component {
public:
    void VisitSettings(platform::SettingsVisitor& settings) override { settings("volume", volume); }
    // Plays the interface sound key.
    void PlaySound(const std::string& key);

    float volume = 1;
};

}  // namespace quendar

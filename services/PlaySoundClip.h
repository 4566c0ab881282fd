#pragma once
// Plays one clip as an interface sound when a button or an animation asks it
// to. Template settings: clip (a clip name under content/Sounds).
#include <string>

#include "platform/core/Component.h"

namespace quendar {

class PlaySoundClip : public platform::Component {
public:
    std::string clip;

    // Plays the clip as an interface sound at volume 1; nothing without a clip (a missing one is logged once).
    void Play();

    void VisitSettings(platform::SettingsVisitor& s) override;
};

}  // namespace quendar

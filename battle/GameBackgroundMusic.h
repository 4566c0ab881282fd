#pragma once
// The battle music: paused while the game is paused, playing again while it
// runs (a clip that has ended starts over). Its source is the audio source on
// its own object, the controller's, whose clip the level sets.
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace platform {
class AudioSource;
}

namespace quendar {

class GameBackgroundMusic : public platform::Component {
public:
    void Start() override;
    void Update() override;

    // Sets the clip (by name under content/Sounds) without restarting it.
    void PlayAudioClip(const std::string& clip);
    // Sets the clip, enables the source, turns looping off and plays.
    void PlayNonLoopingClip(const std::string& clip);

    // The music source: the audio source on this object.
    platform::AudioSource* Source();

private:
    platform::Weak<platform::AudioSource> _backgroundMusic;
};

}  // namespace quendar

#pragma once
// The tournament rival's taunt on the HUD: the rival's portrait and one line,
// shown for five seconds of game time. A tutorial message takes precedence:
// while one shows, the taunt is hidden and its count waits.
#include <string>

#include "levels/Personality.h"
#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace platform {
class GameObject;
}

namespace quendar {

class PersonalityMessage : public platform::Component {
public:
    // Game seconds a taunt stays up, counted while no tutorial message shows.
    static constexpr float kSecondsShown = 5;

    // The name of a rival kind's portrait: its value name in lower case ("gamer").
    static std::string PortraitName(Personality::Type type);

    // Shows only the portrait of the level's rival (none without one) and starts the count.
    void OnEnable() override;
    // Counts the time shown and hides the taunt once it is up; hides the contents under a tutorial message.
    void Update() override;

    // The portraits, one child each, named after the rival kinds in lower case ("gamer").
    platform::Weak<platform::GameObject> personalityImages;
    // The portrait and the line, hidden while a tutorial message shows.
    platform::Weak<platform::GameObject> contents;
    // Game seconds shown so far.
    float t = 0;

private:
    bool IsTutorialMessageShowing() const;
};

}  // namespace quendar

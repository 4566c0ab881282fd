#pragma once
// The skip button of a comic cut scene, switched by the scene's animation:
// its events call "TurnOffSkipButton" and "TurnOnSkipButton" by name.
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace platform {
class GameObject;
}

namespace quendar {

class ComicBookCutSceneEvents : public platform::Component {
public:
    ComicBookCutSceneEvents();
    void VisitSettings(platform::SettingsVisitor& s) override;
    void Awake() override;

    // Hide and show the skip button, when one is set.
    void TurnOffSkipButton();
    void TurnOnSkipButton();

    std::string skipButton;  // path from this object (see ObjectPath); empty: none

private:
    platform::Weak<platform::GameObject> skipButton_;
};

}  // namespace quendar

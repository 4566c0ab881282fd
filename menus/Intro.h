#pragma once
// The animated intro of a new campaign. Its skip button, or the animation's
// end, leaves for the battle with the miner loading animation; the campaign
// level was chosen before the intro began.
#include <string>

#include "platform/core/Component.h"

namespace quendar {

class Intro : public platform::Component {
public:
    static constexpr const char* kSkipSound = "BUTTON_Spring_Press_mono";

    void VisitSettings(platform::SettingsVisitor& settings) override;
    void Start() override;

    // Reports "SkipIntro" with the whole seconds since the scene loaded, hides
    // the skip button and the animation, shows the scene's camera and loads
    // "Game". A second call during the load reports again; its load is dropped.
    void Skip();

    // Settings: objects (see MenuLinks).
    std::string skip = "Skip";
    std::string introAnimation = "IntroAnimation";
    std::string mainCamera = "Main Camera";
};

}  // namespace quendar

#pragma once
// The Endless Undead intro, played before the first run and every new one. It
// leaves for the run's next night at the end of its animation, on the Back key
// or by its skip button, which is offered only once the intro has been seen
// before: the first viewing marks it seen 3 s in.
#include <map>
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace platform {
class UiAnimator;
}

namespace quendar {

class EndlessUndeadIntro : public platform::Component {
public:
    static constexpr double kShowSkipButtonAfter = 3;  // seconds

    EndlessUndeadIntro();
    void VisitSettings(platform::SettingsVisitor& settings) override;
    void Start() override;
    void Update() override;

    // Offers the skip button when the intro was seen before; otherwise marks it seen.
    void ShowSkipButton();
    // Stops the timeline and enters the run's next night (the armory first with points to spend); once.
    void GoToNextScene();

    // Settings: objects (see MenuLinks).
    std::string introAnimation = "IntroAnimation";  // its UiAnimator's state is the animation
    std::string skipButton = "Skip";
    std::string playableDirector = "Timeline";  // its CutScenePlayer
    // Button object -> operation (GoToNextScene).
    std::map<std::string, std::string> buttons;

private:
    platform::Weak<platform::UiAnimator> animator_;
    bool leaving_ = false;
};

}  // namespace quendar

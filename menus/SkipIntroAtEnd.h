#pragma once
// On the intro's animation: when the animation has played introLength seconds
// of game time, skips the intro. Hiding the animation (a skip) stops the wait,
// so the end never comes after a skip.
#include <string>

#include "platform/core/Component.h"

namespace quendar {

class SkipIntroAtEnd : public platform::Component {
public:
    void VisitSettings(platform::SettingsVisitor& settings) override;
    void OnEnable() override;

    // The end of the animation: Intro::Skip on the intro.
    void Skip();

    std::string intro = "Intro";  // the intro's object (see MenuLinks)
    float introLength = 12;       // seconds, scaled clock

private:
    platform::Routine SkipAtEnd();
};

}  // namespace quendar

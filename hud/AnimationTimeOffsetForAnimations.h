#pragma once
// Plays its skeleton's animation once after a wait, again and again: each
// wait is r x randomPeriodToWaitFor + constantPeriodToWaitFor seconds of game
// time, r random in 0..1. Showing the object stops the animation and starts waiting.
#include "platform/core/Component.h"

namespace quendar {

class AnimationTimeOffsetForAnimations : public platform::Component {
public:
    AnimationTimeOffsetForAnimations();
    void VisitSettings(platform::SettingsVisitor& settings) override;
    void OnEnable() override;

    // Plays the animation once and waits for the next time.
    void SetAnimation();

    float randomPeriodToWaitFor = 0;
    float constantPeriodToWaitFor = 1;

private:
    void ScheduleNext();
};

}  // namespace quendar

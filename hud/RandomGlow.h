#pragma once
// Pulses an alpha at random: after a wait drawn evenly from 0 to
// maxTimeBetween it rises by glowSpeed a second up to maxOpacity, then, while
// the next wait runs, falls by 0.8 glowSpeed a second down to minOpacity. The
// colour's red, green and blue stay as they are. RandomGlowForImage and
// RandomGlowForSprite say whose alpha it is.
#include <string>

#include "platform/core/Component.h"

namespace quendar {

class RandomGlow : public platform::Component {
public:
    enum class State { Increasing = 0, Idle = 1 };
    static constexpr float kFallShare = 0.8f;

    void VisitSettings(platform::SettingsVisitor& s) override;
    void Start() override;
    void Update() override;
    // One step of dt seconds.
    void Step(float dt);

    float minOpacity = 0;
    float maxOpacity = 1;
    float maxTimeBetween = 4;  // s
    float glowSpeed = 1;       // alpha a second
    State state = State::Idle;
    float wait = 0;  // s left while Idle

protected:
    // The glowing thing's alpha; nothing to glow reads as none.
    virtual bool GetAlpha(float& alpha) const = 0;
    virtual void SetAlpha(float alpha) = 0;

private:
    void DrawWait();
};

}  // namespace quendar

/*
 * Runs a two-state pulse on an alpha that subclasses read and write through GetAlpha and SetAlpha.
 */
#include "hud/RandomGlow.h"

#include <algorithm>

#include "platform/core/Engine.h"

namespace quendar {

void RandomGlow::VisitSettings(platform::SettingsVisitor& s) {
    s("minOpacity", minOpacity);
    s("maxOpacity", maxOpacity);
    s("maxTimeBetween", maxTimeBetween);
    s("glowSpeed", glowSpeed);
}

void RandomGlow::Start() {
    DrawWait();
    state = State::Idle;
}

void RandomGlow::DrawWait() { wait = engine().random().Range(0.f, maxTimeBetween); }

void RandomGlow::Update() { Step(static_cast<float>(engine().clock().DeltaTime())); }

void RandomGlow::Step(float dt) {
    float alpha = 0;
    // With nothing to glow the whole cycle stands still, the wait included.
    if (!GetAlpha(alpha)) return;
    if (state == State::Increasing) {
        if (alpha < maxOpacity) {
            SetAlpha(std::min(maxOpacity, alpha + glowSpeed * dt));
        } else {
            DrawWait();
            state = State::Idle;
        }
        return;
    }
    wait -= dt;
    // The fall shares the wait, so a short wait starts the next rise from above minOpacity.
    if (alpha > minOpacity) SetAlpha(std::max(minOpacity, alpha - kFallShare * glowSpeed * dt));
    if (wait <= 0) state = State::Increasing;
}

}  // namespace quendar

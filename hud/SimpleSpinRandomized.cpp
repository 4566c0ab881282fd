/*
 * Start settles the direction and draws a speed, and Update adds that speed to the z rotation once
 * a frame, unscaled by frame time.
 */
#include "hud/SimpleSpinRandomized.h"

#include "platform/core/Engine.h"
#include "platform/core/Transform.h"

namespace quendar {

void SimpleSpinRandomized::VisitSettings(platform::SettingsVisitor& s) {
    s("minSpeed", minSpeed);
    s("maxSpeed", maxSpeed);
    s("constantlyRandom", constantlyRandom);
    s("randomizeDirectionOnStart", randomizeDirectionOnStart);
    s("percentChanceOfRandom", percentChanceOfRandom);
}

void SimpleSpinRandomized::Start() {
    // Negating both bounds mirrors the range, 2..5 becoming -2..-5, so the per-frame draws of
    // constantlyRandom keep the reversed direction too.
    if (randomizeDirectionOnStart && engine().random().Range(0, 100) < percentChanceOfRandom) {
        minSpeed = -minSpeed;
        maxSpeed = -maxSpeed;
    }
    DrawSpeed();
}

void SimpleSpinRandomized::DrawSpeed() { speed = engine().random().Range(minSpeed, maxSpeed); }

void SimpleSpinRandomized::Update() {
    if (constantlyRandom) DrawSpeed();
    transform().SetLocalRotation(transform().localRotation() + speed);
}

}  // namespace quendar

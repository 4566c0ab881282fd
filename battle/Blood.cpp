/*
 * Runs one blood splash, which grows to full size, fades after a delay and then switches its own
 * object off. OnEnable resets the timers and colour, so activating the object again replays it.
 */
#include "battle/Blood.h"

#include <algorithm>
#include <cmath>

#include "battle/ShapeRenderer.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"

namespace quendar {

using platform::Color;

void Blood::VisitSettings(platform::SettingsVisitor& s) {
    s("timeToStartFadingOut", timeToStartFadingOut);
    s("timeToFadeOutOver", timeToFadeOutOver);
    s("animationLength", animationLength);
    s("spreadFrom", spreadFrom);
}

void Blood::Awake() {
    spriteRenderer = gameObject().GetComponent<ShapeRenderer>();
    // Kept from the template because ShowColor overwrites the fill.
    if (spriteRenderer) baseFill_ = spriteRenderer->fill;
}

void Blood::OnEnable() {
    // The "Blood" animation starts from a random point of itself.
    animationTime_ = engine().random().Value() * animationLength;
    color_ = Color::White();
    t = 0;
    ShowColor();
}

float Blood::AnimationScale() const {
    // With spreadFrom 0.5, a length of 2 and a time of 1, the scale is 0.75; a length of zero
    // counts as finished.
    const float share = animationLength > 0 ? std::clamp(animationTime_ / animationLength, 0.f, 1.f) : 1.f;
    return platform::Lerp(spreadFrom, 1, share);
}

void Blood::Update() {
    const float dt = static_cast<float>(engine().clock().DeltaTime());
    animationTime_ += dt;
    if (t > timeToStartFadingOut) {
        const float a = (t - timeToStartFadingOut) / timeToFadeOutOver;
        // Each frame fades what the last one left, so the alpha drops faster than a * a alone.
        color_ = Color::Lerp(color_, color_.WithAlpha(0), a * a);
        if (a > 1) {
            gameObject().SetActive(false);
            return;
        }
    }
    ShowColor();
    t += dt;
}

void Blood::ShowColor() {
    ShapeRenderer* sprite = spriteRenderer.Get();
    if (!sprite) return;
    sprite->fill = baseFill_ * color_;
    const float s = AnimationScale();
    // copysign keeps a mirrored splash mirrored.
    transform().SetLocalScale({std::copysign(s, transform().localScale().x), s});
}

}  // namespace quendar

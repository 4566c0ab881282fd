#pragma once
// A pooled pool of blood that spreads from a random point of its animation,
// fades after a while and switches itself off.
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"

namespace quendar {

class ShapeRenderer;

class Blood : public platform::Component {
public:
    void VisitSettings(platform::SettingsVisitor& s) override;
    void Awake() override;
    void OnEnable() override;
    void Update() override;

    // The "Blood" animation: the shape spreads from spreadFrom to full size over animationLength.
    float AnimationScale() const;

    platform::AnyLife<ShapeRenderer> spriteRenderer;
    float t = 0;
    float timeToStartFadingOut = 8;
    float timeToFadeOutOver = 1;
    float animationLength = 0.6f;
    float spreadFrom = 0.4f;

private:
    void ShowColor();

    platform::Color color_ = platform::Color::White();
    platform::Color baseFill_ = platform::Color::White();
    float animationTime_ = 0;
};

}  // namespace quendar

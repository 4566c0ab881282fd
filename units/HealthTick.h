#pragma once
// The number that jumps out of a unit when it is damaged or healed: coloured
// by the kind of damage, sized by the amount, thrown sideways and up, falling
// under its own gravity (healing numbers float), fading at the end of its life.
// The damage and heal code takes one from the effect pool under "HealthTick";
// once its life is over the number switches its object off, back to the pool.
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace quendar {

class HealthTick : public platform::Component {
public:
    enum class DisplayType { NORMAL = 0, FIRE = 1, POISON = 2, CRIT = 3, HEALING = 4 };

    void VisitSettings(platform::SettingsVisitor& s) override;
    // Fades, falls (or floats) and moves; switches its object off once lifeTime has passed.
    void Update() override;
    void Render(platform::DrawList& list) override;

    // direction: the side the number flies to (-1 or +1). The amount is shown
    // with its thousands grouped ("1,234"; 0 shows nothing) and sizes the text.
    // The crit flag and the share of maximum health change nothing.
    void init(int direction, platform::Vec3 position, int amount, DisplayType dT, bool isCrit, float percentOfTotal);
    // The same with a ready text and no sizing.
    void init(int direction, platform::Vec3 position, const std::string& message, DisplayType dT, bool isCrit,
              float percentOfTotal);
    // Only the amount matters: minSize for the smallest amounts, maxSize from
    // maxPercent of 400 on; an amount of 0 or less keeps the size.
    void AdjustSize(int amount, bool isCrit, float percentOfTotal);
    // "#,###": thousands grouped, 0 gives an empty text.
    static std::string FormatAmount(int amount);

    // Fields, in declaration order.
    std::string text;
    platform::Vec3 velocity;
    DisplayType displayType = DisplayType::NORMAL;
    platform::Color healingColor = platform::Color(0, 1, 0, 1);
    platform::Color poisionColor = platform::Color(0, 1, 0, 1);
    float initialUpSpeed = 6;
    float minSize = 25;
    int maxSize = 40;
    float maxPercent = 0.5f;
    float lifeTime = 0.7f;
    float elapsedTime = 0;

    // The text mesh's state: its font size and colour, and the world height of one font point.
    float fontSize = 30;
    platform::Color color = platform::Color(1, 0, 0, 1);
    float worldSizePerFontSize = 0.012f;

    static constexpr float kGravity = 6;
    static constexpr float kFallingDamping = 0.98f;
    static constexpr float kFloatingDamping = 0.95f;
    static constexpr float kLargestAmount = 400;

private:
    void Launch(int direction, float sideways, float sidewaysRange, float factor);
};

}  // namespace quendar

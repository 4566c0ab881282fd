/*
 * Flies a floating number from launch to fade-out. An init call sets position, velocity, text and
 * colour and zeroes the clock; Update then ages, fades and moves the number, and Render draws it
 * with the text and colour of that moment. The object is reused, so init has to overwrite the age,
 * speed and faded alpha left by the previous flight.
 */
#include "units/HealthTick.h"

#include <cstdlib>

#include "platform/core/DrawList.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Numeric.h"

namespace quendar {

namespace {
constexpr float kFadeStart = 0.8f;
constexpr float kFadeRate = 3;
const platform::Color kDamageRed(1, 0, 0, 1);
const platform::Color kFireOrange(1, 165.f / 255.f, 0, 1);
}  // namespace

void HealthTick::VisitSettings(platform::SettingsVisitor& s) {
    s("healingColor", healingColor);
    s("poisionColor", poisionColor);
    s("initialUpSpeed", initialUpSpeed);
    s("minSize", minSize);
    s("maxSize", maxSize);
    s("maxPercent", maxPercent);
    s("lifeTime", lifeTime);
    s("fontSize", fontSize);
    s("worldSizePerFontSize", worldSizePerFontSize);
}

std::string HealthTick::FormatAmount(int amount) {
    if (amount == 0) return {};
    // Widened first: the lowest int has no positive int.
    std::string digits = std::to_string(std::abs(static_cast<long long>(amount)));
    // Commas go in from the right, so the positions still to come on the left stay valid:
    // "1234567" becomes "1234,567" at 4, then "1,234,567" at 1. The signed index lets short
    // numbers skip the loop, and stopping above 0 avoids a leading comma in "123".
    for (int i = static_cast<int>(digits.size()) - 3; i > 0; i -= 3) digits.insert(static_cast<std::size_t>(i), ",");
    return amount < 0 ? "-" + digits : digits;
}

void HealthTick::init(int direction, platform::Vec3 position, int amount, DisplayType dT, bool isCrit,
                      float percentOfTotal) {
    init(direction, position, FormatAmount(amount), dT, isCrit, percentOfTotal);
    AdjustSize(amount, isCrit, percentOfTotal);
}

void HealthTick::init(int direction, platform::Vec3 position, const std::string& message, DisplayType dT, bool, float) {
    Launch(direction, 1, 1.5f, 0.8f);
    transform().SetPosition(position);
    elapsedTime = 0;
    text = message;
    switch (dT) {
        case DisplayType::NORMAL:
        case DisplayType::CRIT:
            color = kDamageRed;
            break;
        case DisplayType::FIRE:
            color = kFireOrange;
            break;
        case DisplayType::POISON:
            color = poisionColor;
            break;
        case DisplayType::HEALING:
            // Replaces the velocity launched above with a slower, steeper one. With both random
            // draws at 0.5 and direction 1, healing starts at (0.475, 3.25) where damage starts at
            // (1.4, 5.2).
            Launch(direction, 0.2f, 1.5f, 0.5f);
            color = healingColor;
            text = "+" + text;
            break;
    }
    displayType = dT;
}

void HealthTick::Launch(int direction, float sideways, float sidewaysRange, float factor) {
    auto& random = engine().random();
    const float across = (sideways + sidewaysRange * random.Value()) * static_cast<float>(direction);
    const float up = initialUpSpeed + random.Value();
    velocity = platform::Vec3{across, up, 0} * factor;
}

void HealthTick::AdjustSize(int amount, bool, float) {
    const float r = platform::Clamp01(static_cast<float>(amount) / kLargestAmount);
    if (r <= 0) return;
    // With the default settings an amount of 100 gives r = 0.25 and t = 0.5, so 32.5 before the
    // cast to int; from 200 on, t stays at 1 and the size at 40.
    const float t = platform::Clamp01(r / maxPercent);
    fontSize = static_cast<float>(platform::SaturatingCast<int>(platform::Lerp(minSize, static_cast<float>(maxSize), t)));
}

void HealthTick::Update() {
    const float dt = static_cast<float>(engine().clock().DeltaTime());
    elapsedTime += dt;
    // Its life over, the number puts its object away itself, so the effect
    // pool reuses it whatever timers the template carries.
    if (elapsedTime >= lifeTime) {
        gameObject().SetActive(false);
        return;
    }
    // Takes a share of the remaining alpha, so the fade slows as it goes. With a lifeTime of 0.7
    // it begins at 0.56 seconds.
    if (elapsedTime >= kFadeStart * lifeTime) color.a = platform::Lerp(color.a, 0, kFadeRate * dt);
    if (displayType == DisplayType::HEALING) {
        velocity = velocity * kFloatingDamping;
    } else {
        velocity.y -= kGravity * dt;
        velocity = velocity * kFallingDamping;
    }
    transform().SetPosition(transform().Position() + velocity * dt);
}

void HealthTick::Render(platform::DrawList& list) {
    if (text.empty() || color.a <= 0) return;
    const platform::Vec3 at = transform().Position();
    const platform::DrawKey key{platform::SortingLayers::IndexOf("Stage"), 1, at.z, platform::DrawSpace::World};
    list.Text(key, at.xy(), text, fontSize * worldSizePerFontSize, color, platform::TextAlign::Center);
}

}  // namespace quendar

/*
 * Update ages the text and lifts its object by the clock's frame time; Render turns that age into
 * an alpha and draws the string twice, shadow and face. Enabling resets the age, so an object
 * switched on again fades afresh.
 */
#include "battle/WorldText.h"

#include <algorithm>

#include "platform/core/DrawList.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"

namespace quendar {

void WorldText::VisitSettings(platform::SettingsVisitor& s) {
    s("text", text);
    s("size", size);
    s("color", color);
    s("shadow", shadow);
    s("riseSpeed", riseSpeed);
    s("fadeAfter", fadeAfter);
    s("fadeOver", fadeOver);
    s("sortingLayer", sortingLayer);
}

void WorldText::OnEnable() { age_ = 0; }

float WorldText::Alpha() const {
    if (age_ <= fadeAfter) return 1;
    // With the defaults, an age of 0.85 gives 1 - 0.25 / 0.5 = 0.5, and 1.1 or more gives 0. A
    // fadeOver of 0 skips the division and cuts straight to 0.
    return fadeOver > 0 ? std::clamp(1 - (age_ - fadeAfter) / fadeOver, 0.f, 1.f) : 0.f;
}

void WorldText::Update() {
    const float dt = static_cast<float>(engine().clock().DeltaTime());
    age_ += dt;
    platform::Vec3 position = transform().Position();
    position.y += riseSpeed * dt;
    transform().SetPosition(position);
}

void WorldText::Render(platform::DrawList& list) {
    const float alpha = Alpha();
    if (text.empty() || alpha <= 0) return;
    const platform::Vec3 at = transform().Position();
    const platform::DrawKey key{platform::SortingLayers::IndexOf(sortingLayer), 0, at.z, platform::DrawSpace::World};
    const float drop = size * 0.06f;
    list.Text(key, at.xy() + platform::Vec2{drop, -drop}, text, size, shadow.WithAlpha(shadow.a * alpha),
              platform::TextAlign::Center);
    list.Text(key, at.xy(), text, size, color.WithAlpha(color.a * alpha), platform::TextAlign::Center);
}

}  // namespace quendar

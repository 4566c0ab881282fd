#include "battle/FadeOutIn.h"

#include <algorithm>

#include "platform/core/Camera.h"
#include "platform/core/DrawList.h"
#include "platform/core/Engine.h"

namespace quendar {

namespace {
constexpr float kFadeOutPerSecond = 2;
}

void FadeOutIn::Update() {
    if (!fadingOut) return;
    opacity = std::max(0.f, opacity - kFadeOutPerSecond * static_cast<float>(engine().clock().UnscaledDeltaTime()));
}

void FadeOutIn::FadeIn() { opacity = std::min(1.f, opacity + 0.03f); }

void FadeOutIn::Render(platform::DrawList& list) {
    if (opacity <= 0) return;
    const platform::Vec2 view = engine().mainCamera().Viewport();
    list.Rectangle(platform::DrawKey{platform::SortingLayers::IndexOf("UI"), 100, 0, platform::DrawSpace::Screen},
                   platform::Rect{0, 0, view.x, view.y}, platform::Color(0, 0, 0, opacity));
}

}  // namespace quendar

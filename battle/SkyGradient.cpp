#include "battle/SkyGradient.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "platform/core/Camera.h"
#include "platform/core/DrawList.h"
#include "platform/core/Engine.h"

namespace quendar {

using platform::Color;

namespace {
struct SkyKey {
    float hour;
    Color top;
    Color horizon;
};
// Through one day; the last key repeats the first so the day wraps.
const std::array<SkyKey, 7> kSky = {{
    {0, Color::Rgb(11, 16, 48), Color::Rgb(28, 36, 80)},
    {5.5f, Color::Rgb(40, 52, 110), Color::Rgb(236, 150, 110)},
    {9, Color::Rgb(70, 132, 208), Color::Rgb(190, 222, 242)},
    {17, Color::Rgb(74, 128, 200), Color::Rgb(200, 222, 236)},
    {19.5f, Color::Rgb(64, 58, 118), Color::Rgb(242, 132, 84)},
    {21.5f, Color::Rgb(16, 20, 56), Color::Rgb(40, 44, 92)},
    {24, Color::Rgb(11, 16, 48), Color::Rgb(28, 36, 80)},
}};

template <class Pick>
Color SkyAt(float hour, Pick pick) {
    hour = std::fmod(hour, 24.f);
    if (hour < 0) hour += 24;
    for (std::size_t i = 1; i < kSky.size(); ++i) {
        if (hour > kSky[i].hour) continue;
        const float t = (hour - kSky[i - 1].hour) / (kSky[i].hour - kSky[i - 1].hour);
        return Color::Lerp(pick(kSky[i - 1]), pick(kSky[i]), t);
    }
    return pick(kSky.back());
}

// The colour with add's red, green and blue added, each kept within 1.
Color Brightened(Color c, Color add) {
    return {std::min(1.f, c.r + add.r), std::min(1.f, c.g + add.g), std::min(1.f, c.b + add.b), c.a};
}
}  // namespace

void SkyGradient::VisitSettings(platform::SettingsVisitor& s) {
    s("timeOfDay", timeOfDay);
    s("bands", bands);
    s("_LightningAdd", lightningAdd);
}

Color SkyGradient::TopColor(float hour) {
    return SkyAt(hour, [](const SkyKey& k) { return k.top; });
}

Color SkyGradient::HorizonColor(float hour) {
    return SkyAt(hour, [](const SkyKey& k) { return k.horizon; });
}

void SkyGradient::Render(platform::DrawList& list) {
    const platform::Rect view = engine().mainCamera().VisibleRect();
    const platform::DrawKey key{platform::SortingLayers::IndexOf("Background"), -1000, 0, platform::DrawSpace::World};
    const int count = bands < 1 ? 1 : bands;
    const float step = view.h / static_cast<float>(count);
    for (int i = 0; i < count; ++i) {
        // Band 0 at the top; the horizon colour lies at the bottom of the view.
        const float t = (static_cast<float>(i) + 0.5f) / static_cast<float>(count);
        const float y = view.y + view.h - step * static_cast<float>(i + 1);
        // A hair of overlap hides seams between the strips.
        list.Rectangle(key, platform::Rect{view.x - 0.01f, y - 0.01f, view.w + 0.02f, step + 0.02f},
                       Brightened(Color::Lerp(TopColor(timeOfDay), HorizonColor(timeOfDay), t), lightningAdd));
    }
}

}  // namespace quendar

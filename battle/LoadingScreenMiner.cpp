#include "battle/LoadingScreenMiner.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Engine.h"

namespace quendar {

using platform::Color;
using platform::Vec2;

namespace {

// The player's side: steel blue and silver, with the miner's leather and gold.
constexpr Color kTunic = Color::Rgb(79, 127, 191);
constexpr Color kSteel = Color::Rgb(125, 130, 135);
constexpr Color kSkin = Color::Rgb(200, 160, 127);
constexpr Color kLeather = Color::Rgb(122, 90, 58);
constexpr Color kBag = Color::Rgb(184, 154, 104);
constexpr Color kStone = Color::Rgb(98, 110, 128);
constexpr Color kGold = Color::Rgb(240, 196, 70);
constexpr float kRaised = 1.6f;   // radians, the pickaxe above the head
constexpr float kStruck = -0.5f;  // radians, the pickaxe in the rock

// Maps the figure's own units (0..1 across, 0..1 down) into the node's pixels,
// keeping the figure square in the middle of its rectangle.
struct FigureSpace {
    Vec2 origin;
    float size;
    Vec2 At(float x, float y) const { return {origin.x + x * size, origin.y + y * size}; }
    float Len(float v) const { return v * size; }
};

FigureSpace SpaceOf(const platform::Rect& r) {
    const float size = std::min(r.w, r.h);
    return {{r.x + (r.w - size) / 2, r.y + (r.h - size) / 2}, size};
}

Color Faded(Color c, float alpha) { return c.WithAlpha(c.a * alpha); }

}  // namespace

void LoadingScreenMiner::VisitSettings(platform::SettingsVisitor& s) {
    UiGraphic::VisitSettings(s);
    s("swingSeconds", swingSeconds);
}

float LoadingScreenMiner::ArmAngle(double seconds) const {
    if (!(swingSeconds > 0)) return kRaised;
    const double phase = std::fmod(seconds, static_cast<double>(swingSeconds)) / swingSeconds;
    // A slow lift, then a quick strike: the last quarter of the stroke comes down.
    const double lift = phase < 0.75 ? phase / 0.75 : 1 - (phase - 0.75) / 0.25;
    return static_cast<float>(kStruck + (kRaised - kStruck) * lift);
}

void LoadingScreenMiner::Draw(platform::DrawList& list, const platform::DrawKey& key,
                              const platform::Canvas::Node& node) const {
    if (node.screenRect.w <= 0 || node.screenRect.h <= 0) return;
    const FigureSpace f = SpaceOf(node.screenRect);
    const float alpha = DrawnColor(node.alpha).a;
    auto fill = [alpha](Color c) { return Faded(c, alpha); };
    auto edge = [alpha](Color c) { return Faded(c.Darker(), alpha); };

    // The rock, with a vein of gold.
    list.Polygon(key, {f.At(0.62f, 0.92f), f.At(0.66f, 0.70f), f.At(0.80f, 0.62f), f.At(0.95f, 0.72f), f.At(0.98f, 0.92f)},
                 fill(kStone), edge(kStone));
    list.Polygon(key, {f.At(0.74f, 0.74f), f.At(0.80f, 0.70f), f.At(0.86f, 0.78f), f.At(0.80f, 0.82f)}, fill(kGold),
                 edge(kGold));

    // Legs, bag, body and head.
    list.Capsule(key, f.At(0.36f, 0.66f), f.At(0.32f, 0.90f), f.Len(0.035f), fill(kLeather), edge(kLeather));
    list.Capsule(key, f.At(0.42f, 0.66f), f.At(0.47f, 0.90f), f.Len(0.035f), fill(kLeather), edge(kLeather));
    list.Circle(key, f.At(0.27f, 0.52f), f.Len(0.09f), fill(kBag), edge(kBag));
    list.Polygon(key, {f.At(0.31f, 0.40f), f.At(0.47f, 0.40f), f.At(0.49f, 0.68f), f.At(0.30f, 0.68f)}, fill(kTunic),
                 edge(kTunic));
    list.Circle(key, f.At(0.40f, 0.31f), f.Len(0.07f), fill(kSkin), edge(kSkin));
    list.Polygon(key, {f.At(0.32f, 0.30f), f.At(0.35f, 0.23f), f.At(0.45f, 0.23f), f.At(0.48f, 0.30f)}, fill(kSteel),
                 edge(kSteel));

    // The arm and the pickaxe swing about the shoulder.
    const float angle = ArmAngle(engine().clock().UnscaledTime());
    const Vec2 ahead{std::cos(angle), -std::sin(angle)};  // y grows downwards on screen
    const Vec2 across{-ahead.y, ahead.x};
    const Vec2 shoulder = f.At(0.45f, 0.44f);
    auto along = [&](float forward, float side) {
        return Vec2{shoulder.x + f.Len(forward * ahead.x + side * across.x),
                    shoulder.y + f.Len(forward * ahead.y + side * across.y)};
    };
    list.Capsule(key, shoulder, along(0.30f, 0), f.Len(0.018f), fill(kLeather), edge(kLeather));
    list.Capsule(key, shoulder, along(0.14f, 0), f.Len(0.03f), fill(kTunic), edge(kTunic));
    list.Polygon(key, {along(0.27f, -0.13f), along(0.33f, -0.02f), along(0.33f, 0.02f), along(0.27f, 0.13f),
                       along(0.30f, 0)},
                 fill(kSteel), edge(kSteel));
}

}  // namespace quendar

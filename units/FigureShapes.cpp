/*
 * Builds the JSON shapes of a figure's skins from points, sizes and a fill colour. The shape
 * makers pass their coordinates through P or R and derive the outline from the fill with Edge, so
 * callers choose a single colour per shape. Finished shapes go into the skin through Put.
 */
#include "units/FigureShapes.h"

#include <cmath>
#include <cstdio>
#include <utility>

namespace quendar::figures {

using platform::Color;
using platform::Vec2;

std::string Hex(Color c) {
    auto byte = [](float v) { return static_cast<int>(std::lround(platform::Clamp01(v) * 255)); };
    // Nine characters of "#rrggbbaa" and the closing zero fill this exactly; clamping in byte
    // keeps every channel to two digits.
    char text[10];
    if (c.a < 1)
        std::snprintf(text, sizeof text, "#%02x%02x%02x%02x", byte(c.r), byte(c.g), byte(c.b), byte(c.a));
    else
        std::snprintf(text, sizeof text, "#%02x%02x%02x", byte(c.r), byte(c.g), byte(c.b));
    return text;
}

Color H(const char* hex) {
    unsigned r = 0, g = 0, b = 0;
    // Channels that fail to parse stay 0, and digits after the sixth are ignored.
    std::sscanf(hex, "#%02x%02x%02x", &r, &g, &b);
    return Color::Rgb(static_cast<int>(r), static_cast<int>(g), static_cast<int>(b));
}

Color Edge(Color fill) { return fill.Darker(0.62f); }

Vec2 Turned(Vec2 p, float degrees) {
    const float a = degrees * platform::kDeg2Rad;
    return {p.x * std::cos(a) - p.y * std::sin(a), p.x * std::sin(a) + p.y * std::cos(a)};
}

json Polygon(std::vector<Vec2> points, Color fill, float turn, Vec2 at) {
    json list = json::array();
    // The turn is about the origin and comes before the move, so `at` itself is not turned.
    for (Vec2 p : points) list.push_back(P(Turned(p, turn) + at));
    return {{"type", "polygon"}, {"points", list}, {"fill", Hex(fill)}, {"outline", Hex(Edge(fill))}};
}

json Capsule(Vec2 a, Vec2 b, float radius, Color fill) {
    return {{"type", "capsule"}, {"a", P(a)}, {"b", P(b)}, {"radius", R(radius)}, {"fill", Hex(fill)},
            {"outline", Hex(Edge(fill))}};
}

json Circle(Vec2 center, float radius, Color fill) {
    return {{"type", "circle"}, {"center", P(center)}, {"radius", R(radius)}, {"fill", Hex(fill)},
            {"outline", Hex(Edge(fill))}};
}

std::vector<Vec2> Star(Vec2 center, float outer, float inner) {
    std::vector<Vec2> points;
    for (int i = 0; i < 10; ++i) {
        // Even points are outer ones: 0 lies at 90 degrees, straight up, and 1 at 126 on the inner
        // radius.
        const float a = (90 + 36 * i) * platform::kDeg2Rad;
        const float r = i % 2 == 0 ? outer : inner;
        points.push_back(center + Vec2{std::cos(a) * r, std::sin(a) * r});
    }
    return points;
}

void Put(json& slots, const char* slot, const std::string& attachment, json shape) {
    // Missing entries are created on the way; an attachment of the same name is replaced.
    slots[slot][attachment] = std::move(shape);
}

}  // namespace quendar::figures

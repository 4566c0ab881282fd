/*
 * Builds point lists for UI shapes and clips them, without keeping any state. RadialPie sends rays
 * from the centre and lets RayExit find where each meets the rounded outline; a full fill goes to
 * RoundedRect instead. ClipToRect cuts a polygon by one side of the rectangle after another.
 */
#include "platform/ui/UiGeometry.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include "platform/core/Tessellator.h"

namespace platform {
namespace {
constexpr int kRadialSamples = 96;  // rays of a full turn; corners get rays of their own

// A 100 by 40 rectangle caps the radius at 20. Its sides must not be negative, because std::clamp
// needs an upper bound no lower than the lower one.
float ClampedRadius(const Rect& r, float radius) { return std::clamp(radius, 0.f, std::min(r.w, r.h) / 2); }

// Keeps the side of each edge where inside() holds, cutting edges that cross it.
std::vector<Vec2> ClipAgainst(const std::vector<Vec2>& in, const std::function<float(Vec2)>& distance) {
    std::vector<Vec2> out;
    if (in.empty()) return out;
    for (std::size_t i = 0; i < in.size(); ++i) {
        const Vec2 a = in[i];
        const Vec2 b = in[(i + 1) % in.size()];
        const float da = distance(a), db = distance(b);
        if (da >= 0) out.push_back(a);
        // The signs differ here, so the divisor is never zero. Distances 3 and -1 put the cut at
        // 3/4 of the way from a to b.
        if ((da >= 0) != (db >= 0)) out.push_back(Vec2::Lerp(a, b, da / (da - db)));
    }
    return out;
}

float OriginAngle(RadialOrigin origin) {
    switch (origin) {
        case RadialOrigin::Bottom: return kPi / 2;  // y is down on screen
        case RadialOrigin::Right: return 0;
        case RadialOrigin::Top: return -kPi / 2;
        case RadialOrigin::Left: return kPi;
    }
    return 0;
}
}  // namespace

std::vector<Vec2> UiGeometry::RoundedRect(const Rect& r, float radius) {
    const float rad = ClampedRadius(r, radius);
    if (rad <= 0) return {r.Min(), {r.x + r.w, r.y}, r.Max(), {r.x, r.y + r.h}};
    // At least two steps, so that even a tiny corner gets a point between its ends.
    const int steps = std::max(2, Tessellator::CircleSegments(rad) / 4);
    // Corner centres clockwise on screen from the top-left, each arc a quarter turn.
    const Vec2 centres[4] = {{r.x + rad, r.y + rad},
                             {r.x + r.w - rad, r.y + rad},
                             {r.x + r.w - rad, r.y + r.h - rad},
                             {r.x + rad, r.y + r.h - rad}};
    std::vector<Vec2> points;
    points.reserve(4 * (steps + 1));
    for (int corner = 0; corner < 4; ++corner) {
        // With y down, kPi points left and a growing angle turns clockwise, so the first arc runs
        // from the left side to the top.
        const float start = kPi + corner * kPi / 2;
        for (int i = 0; i <= steps; ++i) {
            const float a = start + (kPi / 2) * i / steps;
            points.push_back(centres[corner] + Vec2{std::cos(a), std::sin(a)} * rad);
        }
    }
    return points;
}

std::vector<Vec2> UiGeometry::ClipToRect(const std::vector<Vec2>& polygon, const Rect& clip) {
    std::vector<Vec2> out = polygon;
    out = ClipAgainst(out, [&](Vec2 p) { return p.x - clip.x; });
    out = ClipAgainst(out, [&](Vec2 p) { return clip.x + clip.w - p.x; });
    out = ClipAgainst(out, [&](Vec2 p) { return p.y - clip.y; });
    out = ClipAgainst(out, [&](Vec2 p) { return clip.y + clip.h - p.y; });
    // Fewer than three points enclose no area.
    if (out.size() < 3) out.clear();
    return out;
}

Vec2 UiGeometry::RayExit(const Rect& r, float radius, float angle) {
    const Vec2 c = r.Center();
    const Vec2 dir{std::cos(angle), std::sin(angle)};
    const float hw = r.w / 2, hh = r.h / 2;
    // A ray almost parallel to an axis never meets the sides across it; infinity leaves the choice
    // to the other pair.
    const float tx = std::fabs(dir.x) > 1e-6f ? hw / std::fabs(dir.x) : INFINITY;
    const float ty = std::fabs(dir.y) > 1e-6f ? hh / std::fabs(dir.y) : INFINITY;
    Vec2 hit = dir * std::min(tx, ty);
    const float rad = ClampedRadius(r, radius);
    if (rad > 0 && std::fabs(hit.x) > hw - rad && std::fabs(hit.y) > hh - rad) {
        // In a corner: the ray's exit through that corner's circle.
        const Vec2 k{Sign(hit.x) * (hw - rad), Sign(hit.y) * (hh - rad)};
        const float b = Vec2::Dot(dir, k);
        // The larger root of |t * dir - k| = rad, the far side of the circle. The max keeps
        // rounding from giving sqrt a negative. For a 20 by 20 square of radius 10, k and b are 0
        // and t is 10.
        const float t = b + std::sqrt(std::max(0.f, b * b - k.SqrLength() + rad * rad));
        hit = dir * t;
    }
    return c + hit;
}

std::vector<Vec2> UiGeometry::RadialPie(const Rect& r, float radius, float amount, RadialOrigin origin,
                                        bool clockwise) {
    amount = Clamp01(amount);
    if (amount <= 0 || r.w <= 0 || r.h <= 0) return {};
    // A full turn takes the plain outline, without the centre point and the seam it would bring.
    if (amount >= 1) return RoundedRect(r, radius);
    const float start = OriginAngle(origin);
    const float sweep = 2 * kPi * amount;
    // Screen y is down, so a growing angle turns clockwise as seen.
    const float direction = clockwise ? 1.f : -1.f;
    std::vector<float> offsets;
    // Rays follow the fill: an amount of 0.25 gives 24 steps, hence 25 rays.
    const int samples = std::max(2, static_cast<int>(std::ceil(kRadialSamples * amount)));
    for (int i = 0; i <= samples; ++i) offsets.push_back(sweep * i / samples);
    // The rectangle's corners, so that a square corner stays square.
    for (Vec2 corner : {r.Min(), Vec2{r.x + r.w, r.y}, r.Max(), Vec2{r.x, r.y + r.h}}) {
        const Vec2 d = corner - r.Center();
        float offset = direction * (std::atan2(d.y, d.x) - start);
        // Adding two turns makes the value positive before fmod. In a square filled clockwise from
        // the top, the top-right corner lies at kPi / 4, so it joins once amount passes 1/8.
        offset = std::fmod(offset + 4 * kPi, 2 * kPi);
        if (offset > 0 && offset < sweep) offsets.push_back(offset);
    }
    // Corner rays were appended last; the outline needs them in sweep order.
    std::sort(offsets.begin(), offsets.end());
    std::vector<Vec2> pie{r.Center()};
    for (float offset : offsets) pie.push_back(RayExit(r, radius, start + direction * offset));
    return pie;
}

Rect UiGeometry::Intersect(const Rect& a, const Rect& b) {
    const float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    const float x1 = std::min(a.x + a.w, b.x + b.w), y1 = std::min(a.y + a.h, b.y + b.h);
    // Rectangles that don't overlap give a zero size, not a negative one: spans 0..10 and 15..20
    // yield width 0 at x 15.
    return {x0, y0, std::max(0.f, x1 - x0), std::max(0.f, y1 - y0)};
}

}  // namespace platform

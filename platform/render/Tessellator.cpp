/*
 * Turns outlines and strokes into lists of triangles, and circles and capsules into outlines.
 * Polygon drops repeated corners, puts the rest in counter-clockwise order, and then fans a convex
 * shape or clips ears off any other. Polyline gives each corner one mitred offset and builds two
 * triangles a segment from them. Both append to the caller's list without clearing it, and no
 * state is kept between calls.
 */
#include "platform/render/Tessellator.h"

namespace platform {
namespace {

constexpr int kMinCircleSegments = 8;
constexpr int kMaxCircleSegments = 256;
// Serves as a length for repeated corners (squared there), as a cross product or area for flat
// shapes, and as the floor of a divisor in Polyline.
constexpr float kDegenerate = 1e-6f;

float Cross(Vec2 a, Vec2 b) { return a.x * b.y - a.y * b.x; }
// The direction turned a quarter counter-clockwise, with y up: (1, 0) gives (0, 1).
Vec2 LeftNormal(Vec2 from, Vec2 to) {
    const Vec2 d = (to - from).Normalized();
    return {-d.y, d.x};
}

// The shoelace sum, positive for counter-clockwise corners: the square (0,0), (1,0), (1,1), (0,1)
// adds 0 + 0 + 1 + 1, halved to 1.
float SignedArea(const std::vector<Vec2>& p) {
    float twice = 0;
    for (std::size_t i = 0, j = p.size() - 1; i < p.size(); j = i++) twice += Cross(p[j], p[i]);
    return twice / 2;
}

// Convex with counter-clockwise winding: every turn is to the left (or straight).
bool IsConvexCcw(const std::vector<Vec2>& p, const std::vector<int>& order) {
    const std::size_t n = order.size();
    for (std::size_t i = 0; i < n; ++i) {
        const Vec2 a = p[order[i]], b = p[order[(i + 1) % n]], c = p[order[(i + 2) % n]];
        if (Cross(b - a, c - b) < -kDegenerate) return false;
    }
    return true;
}

// Needs a, b, c counter-clockwise; a point on the border counts as inside.
bool InsideTriangle(Vec2 p, Vec2 a, Vec2 b, Vec2 c) {
    return Cross(b - a, p - a) >= 0 && Cross(c - b, p - b) >= 0 && Cross(a - c, p - c) >= 0;
}

void Emit(std::vector<Vec2>& out, Vec2 a, Vec2 b, Vec2 c) {
    out.push_back(a);
    out.push_back(b);
    out.push_back(c);
}

void Fan(const std::vector<Vec2>& p, const std::vector<int>& order, std::vector<Vec2>& out) {
    for (std::size_t i = 1; i + 1 < order.size(); ++i) Emit(out, p[order[0]], p[order[i]], p[order[i + 1]]);
}

// An ear: a left turn at `at` whose triangle holds no other remaining corner.
bool IsEar(const std::vector<Vec2>& p, const std::vector<int>& order, std::size_t at) {
    const std::size_t n = order.size();
    const int ia = order[(at + n - 1) % n], ib = order[at], ic = order[(at + 1) % n];
    const Vec2 a = p[ia], b = p[ib], c = p[ic];
    // Turning away right and straight corners also ensures the winding that InsideTriangle needs.
    if (Cross(b - a, c - b) <= kDegenerate) return false;
    for (int other : order) {
        if (other == ia || other == ib || other == ic) continue;
        // A different corner at the same spot lies on the border and would block the ear, as where
        // an outline touches itself.
        if (p[other] == a || p[other] == b || p[other] == c) continue;
        if (InsideTriangle(p[other], a, b, c)) return false;
    }
    return true;
}

// Each ear takes one corner away, so n corners give n - 2 triangles: an L of six loses three ears
// and ends as one triangle.
void EarClip(const std::vector<Vec2>& p, std::vector<int> order, std::vector<Vec2>& out) {
    while (order.size() > 3) {
        const std::size_t n = order.size();
        std::size_t ear = n;
        for (std::size_t i = 0; i < n && ear == n; ++i) {
            if (IsEar(p, order, i)) ear = i;
        }
        if (ear == n) {
            // Only a self-touching or self-crossing outline gets here; fill the rest as a fan.
            Fan(p, order, out);
            return;
        }
        Emit(out, p[order[(ear + n - 1) % n]], p[order[ear]], p[order[(ear + 1) % n]]);
        order.erase(order.begin() + static_cast<std::ptrdiff_t>(ear));
    }
    Fan(p, order, out);
}

// Removes corners that repeat their predecessor (and the closing repeat of the first).
std::vector<Vec2> WithoutRepeats(const std::vector<Vec2>& points, bool closed) {
    std::vector<Vec2> kept;
    kept.reserve(points.size());
    for (Vec2 p : points) {
        // Measured from the last corner kept, not the last one seen, so a run of tiny steps still
        // yields a corner once it has gone far enough.
        if (kept.empty() || (p - kept.back()).SqrLength() > kDegenerate * kDegenerate) kept.push_back(p);
    }
    if (closed && kept.size() > 2 && (kept.front() - kept.back()).SqrLength() <= kDegenerate * kDegenerate) {
        kept.pop_back();
    }
    return kept;
}

void Arc(Vec2 center, float radius, float from, float sweep, int segments, std::vector<Vec2>& out) {
    for (int i = 0; i <= segments; ++i) {
        const float angle = from + sweep * static_cast<float>(i) / static_cast<float>(segments);
        out.push_back(center + Vec2{std::cos(angle), std::sin(angle)} * radius);
    }
}

}  // namespace

int Tessellator::CircleSegments(float radius) {
    // Below this the acos argument could fall under -1, or the radius be a zero divisor.
    if (radius <= kCurveTolerance) return kMinCircleSegments;
    // A chord spanning the angle 2a strays radius * (1 - cos a) from the circle; a is chosen to
    // make that the tolerance. A radius of 100 tolerances gives acos(0.99) = 0.1415, and pi /
    // 0.1415 = 22.2 becomes 23 segments.
    const int needed = static_cast<int>(std::ceil(kPi / std::acos(1 - kCurveTolerance / radius)));
    return std::clamp(needed, kMinCircleSegments, kMaxCircleSegments);
}

void Tessellator::Polygon(const std::vector<Vec2>& outline, std::vector<Vec2>& triangles) {
    const std::vector<Vec2> p = WithoutRepeats(outline, true);
    if (p.size() < 3) return;
    const float area = SignedArea(p);
    if (std::fabs(area) <= kDegenerate) return;
    std::vector<int> order(p.size());
    // Clockwise outlines are walked backwards, four corners as 3, 2, 1, 0, since the convexity and
    // ear tests expect left turns.
    for (std::size_t i = 0; i < p.size(); ++i) order[i] = static_cast<int>(area > 0 ? i : p.size() - 1 - i);
    if (IsConvexCcw(p, order)) Fan(p, order, triangles);
    else EarClip(p, std::move(order), triangles);
}

void Tessellator::Polyline(const std::vector<Vec2>& points, float width, bool closed, std::vector<Vec2>& triangles) {
    const std::vector<Vec2> p = WithoutRepeats(points, closed);
    const std::size_t n = p.size();
    if (n < 2 || width <= 0) return;
    // Two distinct points cannot enclose anything; closing them would draw the same segment twice.
    const bool loop = closed && n > 2;
    const float half = width / 2;

    // Each corner's offset to the left edge of the stroke; the right edge mirrors it.
    std::vector<Vec2> offsets(n);
    for (std::size_t i = 0; i < n; ++i) {
        const bool hasPrev = loop || i > 0;
        const bool hasNext = loop || i + 1 < n;
        const Vec2 before = hasPrev ? LeftNormal(p[(i + n - 1) % n], p[i]) : LeftNormal(p[i], p[i + 1]);
        const Vec2 after = hasNext ? LeftNormal(p[i], p[(i + 1) % n]) : before;
        Vec2 miter = (before + after).Normalized();
        if (miter == Vec2{}) miter = before;  // the line doubles back on itself
        // Dividing by the cosine of half the turn keeps the stroke's full width round the corner:
        // at a right angle a half width of 1 reaches 1 / 0.707 = 1.414. The limit stops sharp
        // turns from growing long spikes.
        const float reach = std::min(half / std::max(Vec2::Dot(miter, before), kDegenerate), half * kMiterLimit);
        offsets[i] = miter * reach;
    }
    const std::size_t segments = loop ? n : n - 1;
    for (std::size_t i = 0; i < segments; ++i) {
        const std::size_t j = (i + 1) % n;
        const Vec2 leftA = p[i] + offsets[i], rightA = p[i] - offsets[i];
        const Vec2 leftB = p[j] + offsets[j], rightB = p[j] - offsets[j];
        // Neighbouring segments use the same offsets at their common corner, so they meet without
        // a gap.
        Emit(triangles, leftA, rightA, rightB);
        Emit(triangles, leftA, rightB, leftB);
    }
}

std::vector<Vec2> Tessellator::CircleOutline(Vec2 center, float radius) {
    const int segments = CircleSegments(radius);
    std::vector<Vec2> outline;
    outline.reserve(segments + 1);
    Arc(center, radius, 0, 2 * kPi, segments, outline);
    outline.pop_back();  // the last corner repeats the first
    return outline;
}

std::vector<Vec2> Tessellator::CapsuleOutline(Vec2 a, Vec2 b, float radius) {
    if ((b - a).SqrLength() <= kDegenerate * kDegenerate) return CircleOutline(a, radius);
    const Vec2 d = b - a;
    const float heading = std::atan2(d.y, d.x);
    const int half = std::max((CircleSegments(radius) + 1) / 2, kMinCircleSegments / 2);
    std::vector<Vec2> outline;
    outline.reserve(2 * (half + 1));
    // Half a turn round b, then half round a, keeps the outline counter-clockwise; the straight
    // sides are simply the steps from one arc's end to the other's start.
    Arc(b, radius, heading - kPi / 2, kPi, half, outline);
    Arc(a, radius, heading + kPi / 2, kPi, half, outline);
    return outline;
}

}  // namespace platform

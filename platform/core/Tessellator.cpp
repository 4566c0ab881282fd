/*
 * Turns outlines and lines into triangles, and builds circle and capsule outlines. A fill drops
 * repeated corners, puts the rest in counter-clockwise order and ends in a fan or in ear clipping.
 * A stroke is cleaned the same way, gets one mitred offset per corner and is then cut into quads.
 * Triangles are appended, while the outline builders clear their output first. Scratch members are
 * overwritten from call to call, so threads must not share an instance at the same time.
 */
#include "platform/core/Tessellator.h"

#include <algorithm>
#include <cmath>

namespace platform {
namespace {

constexpr int kMinCircleSegments = 8;
constexpr int kMaxCircleSegments = 256;
constexpr float kDegenerate = 1e-6f;

float Cross(Vec2 a, Vec2 b) { return a.x * b.y - a.y * b.x; }
Vec2 LeftNormal(Vec2 from, Vec2 to) {
    const Vec2 d = (to - from).Normalized();
    return {-d.y, d.x};
}

float SignedArea(const std::vector<Vec2>& p) {
    float twice = 0;
    for (std::size_t i = 0, j = p.size() - 1; i < p.size(); j = i++) twice += Cross(p[j], p[i]);
    return twice / 2;
}

// Convex with counter-clockwise winding: every turn is to the left (or straight).
bool IsConvexCcw(const std::vector<Vec2>& p, const std::vector<int>& order) {
    const std::size_t n = order.size();
    auto next = [n](std::size_t i) { return i + 1 == n ? 0 : i + 1; };
    for (std::size_t i = 0, j = next(0), k = next(j); i < n; ++i, j = k, k = next(k)) {
        const Vec2 a = p[order[i]], b = p[order[j]], c = p[order[k]];
        if (Cross(b - a, c - b) < -kDegenerate) return false;
    }
    return true;
}

// Needs a, b, c counter-clockwise. A point on an edge counts as inside, so a corner that merely
// touches the triangle also stops the ear.
bool InsideTriangle(Vec2 p, Vec2 a, Vec2 b, Vec2 c) {
    return Cross(b - a, p - a) >= 0 && Cross(c - b, p - b) >= 0 && Cross(a - c, p - c) >= 0;
}

void Emit(std::vector<Vec2>& out, Vec2 a, Vec2 b, Vec2 c) { out.insert(out.end(), {a, b, c}); }

void Fan(const std::vector<Vec2>& p, const std::vector<int>& order, std::vector<Vec2>& out) {
    for (std::size_t i = 1; i + 1 < order.size(); ++i) Emit(out, p[order[0]], p[order[i]], p[order[i + 1]]);
}

// An ear: a left turn at `at` whose triangle holds no other remaining corner.
bool IsEar(const std::vector<Vec2>& p, const std::vector<int>& order, std::size_t at) {
    const std::size_t n = order.size();
    const int ia = order[(at + n - 1) % n], ib = order[at], ic = order[(at + 1) % n];
    const Vec2 a = p[ia], b = p[ib], c = p[ic];
    if (Cross(b - a, c - b) <= kDegenerate) return false;
    for (int other : order) {
        if (other == ia || other == ib || other == ic) continue;
        if (p[other] == a || p[other] == b || p[other] == c) continue;
        if (InsideTriangle(p[other], a, b, c)) return false;
    }
    return true;
}

// Cuts one ear a round and removes its tip from order, which is used up on the way. Five corners
// give two ears and a last triangle from the fan, three in all.
void EarClip(const std::vector<Vec2>& p, std::vector<int>& order, std::vector<Vec2>& out) {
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

// Sets `kept` to the points without corners that repeat their predecessor (nor,
// when closed, the closing repeat of the first).
void WithoutRepeats(std::span<const Vec2> points, bool closed, std::vector<Vec2>& kept) {
    kept.clear();
    for (Vec2 p : points) {
        // Compares with the last corner kept, not the previous input point, so a run of tiny steps
        // still yields a corner once it has moved far enough.
        if (kept.empty() || (p - kept.back()).SqrLength() > kDegenerate * kDegenerate) kept.push_back(p);
    }
    if (closed && kept.size() > 2 && (kept.front() - kept.back()).SqrLength() <= kDegenerate * kDegenerate) {
        kept.pop_back();
    }
}

}  // namespace

int Tessellator::CircleSegments(float radius) {
    if (radius <= kCurveTolerance) return kMinCircleSegments;
    // With a = pi / segments, a chord leaves a gap of radius * (1 - cos a); this solves for
    // segments. Radius 100 gives pi / acos(0.9975) = 44.4, so 45. The early return keeps acos
    // within its domain. Above a radius of about 3300 the upper clamp lets the gap exceed the
    // tolerance.
    const int needed = static_cast<int>(std::ceil(kPi / std::acos(1 - kCurveTolerance / radius)));
    return std::clamp(needed, kMinCircleSegments, kMaxCircleSegments);
}

float Tessellator::CleanedArea(std::span<const Vec2> outline) {
    WithoutRepeats(outline, true, cleaned_);
    return cleaned_.size() < 3 ? 0.f : SignedArea(cleaned_);
}

bool Tessellator::Fills(std::span<const Vec2> outline) { return std::fabs(CleanedArea(outline)) > kDegenerate; }

bool Tessellator::Polygon(std::span<const Vec2> outline, std::vector<Vec2>& triangles) {
    const float area = CleanedArea(outline);
    if (std::fabs(area) <= kDegenerate) return false;
    const std::vector<Vec2>& p = cleaned_;
    order_.resize(p.size());
    // Clockwise corners are walked backwards, four of them as 3, 2, 1, 0, because the convexity
    // and ear tests both expect left turns.
    for (std::size_t i = 0; i < p.size(); ++i) order_[i] = static_cast<int>(area > 0 ? i : p.size() - 1 - i);
    if (IsConvexCcw(p, order_)) {
        Fan(p, order_, triangles);
        return true;
    }
    EarClip(p, order_, triangles);
    return false;
}

void Tessellator::BuildStrokePath(std::span<const Vec2> points, bool closed, StrokePath& path) {
    WithoutRepeats(points, closed, path.corners);
    const std::vector<Vec2>& p = path.corners;
    const std::size_t n = p.size();
    path.offsets.clear();
    // Two corners stay an open line even when closed, or their one segment would be stroked there
    // and back.
    path.loop = closed && n > 2;
    if (n < 2) return;
    for (std::size_t i = 0; i < n; ++i) {
        const bool hasPrev = path.loop || i > 0;
        const bool hasNext = path.loop || i + 1 < n;
        const Vec2 before = hasPrev ? LeftNormal(p[(i + n - 1) % n], p[i]) : LeftNormal(p[i], p[i + 1]);
        const Vec2 after = hasNext ? LeftNormal(p[i], p[(i + 1) % n]) : before;
        Vec2 miter = (before + after).Normalized();
        if (miter == Vec2{}) miter = before;  // the line doubles back on itself
        // The offset grows by 1 / cos(half the turn) to keep the edges parallel. Turning from +x
        // to +y joins normals (0, 1) and (-1, 0), so the reach is 1.41 and the offset (-1, 1).
        // Turns sharper than about 141 degrees hit the limit.
        const float reach = std::min(1 / std::max(Vec2::Dot(miter, before), kDegenerate), kMiterLimit);
        path.offsets.push_back(miter * reach);
    }
}

void Tessellator::Polyline(std::span<const Vec2> points, float width, bool closed, std::vector<Vec2>& triangles) {
    if (width <= 0) return;
    BuildStrokePath(points, closed, stroke_);
    auto same = [](Vec2 v) { return v; };
    Stroke(stroke_, width / 2, same, same, triangles);
}

const std::vector<Vec2>& Tessellator::UnitCircle(int segments) {
    // Growing the table may move the vectors inside it, so a returned reference must not be kept
    // across a call with a larger count.
    if (unitCircles_.size() <= static_cast<std::size_t>(segments)) unitCircles_.resize(segments + 1);
    std::vector<Vec2>& circle = unitCircles_[segments];
    if (circle.empty()) {
        circle.reserve(segments + 1);
        for (int i = 0; i <= segments; ++i) {
            const float angle = 2 * kPi * static_cast<float>(i) / static_cast<float>(segments);
            circle.push_back({std::cos(angle), std::sin(angle)});
        }
    }
    return circle;
}

// `segments` chords of a circle cut into `fullTurn` chords, from the direction `start` (unit length).
void Tessellator::Arc(Vec2 center, float radius, Vec2 start, int segments, int fullTurn, std::vector<Vec2>& out) {
    const std::vector<Vec2>& unit = UnitCircle(fullTurn);
    for (int i = 0; i <= segments; ++i) {
        const Vec2 u = unit[i];
        // Rotates u by the angle of start without another sine or cosine. The table holds fullTurn
        // + 1 corners, so segments must not exceed fullTurn.
        out.push_back(center + Vec2{start.x * u.x - start.y * u.y, start.y * u.x + start.x * u.y} * radius);
    }
}

void Tessellator::CircleOutline(Vec2 center, float radius, std::vector<Vec2>& outline) {
    const int segments = CircleSegments(radius);
    outline.clear();
    Arc(center, radius, {1, 0}, segments - 1, segments, outline);  // the last corner would repeat the first
}

void Tessellator::CapsuleOutline(Vec2 a, Vec2 b, float radius, std::vector<Vec2>& outline) {
    if ((b - a).SqrLength() <= kDegenerate * kDegenerate) {
        CircleOutline(a, radius, outline);
        return;
    }
    // Each end is a half turn, starting a quarter turn to the right of the way it faces.
    const Vec2 along = (b - a).Normalized();
    const Vec2 right{along.y, -along.x};
    // Taking 2 * half as the full turn makes corner number half land opposite the start. 45
    // segments give half = 23, so each end adds 24 corners, 48 in all; the straight sides run
    // between the two arcs.
    const int half = std::max((CircleSegments(radius) + 1) / 2, kMinCircleSegments / 2);
    outline.clear();
    Arc(b, radius, right, half, 2 * half, outline);
    Arc(a, radius, -right, half, 2 * half, outline);
}

}  // namespace platform

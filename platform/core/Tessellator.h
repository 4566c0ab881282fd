#pragma once
// Turns shapes into triangles. Works in whatever units it is given: the back
// ends call it in pixels so that curves get as many segments as their size on
// screen needs, and shared meshes (ShapeMesh) are built with it once in their
// own space. Triangles are appended as lists of three corners. An instance
// keeps its scratch buffers between calls, so a warm one allocates nothing.
#include <span>
#include <vector>

#include "platform/core/Math.h"

namespace platform {

class Tessellator {
public:
    // Largest gap allowed between a curve and its chords, in the caller's units.
    static constexpr float kCurveTolerance = 0.25f;
    // A corner's miter may reach this many half-widths out before it is cut short.
    static constexpr float kMiterLimit = 3;

    // A stroke's centre line without repeated corners, and each corner's offset
    // to the stroke's left edge at half-width 1. Offsets scale with the half-width
    // and turn with the line, so one path serves any width and any rotation.
    struct StrokePath {
        std::vector<Vec2> corners;
        std::vector<Vec2> offsets;
        bool loop = false;  // the last corner joins the first
    };

    // Fills a simple polygon of either winding: a fan when convex, ear clipping otherwise.
    // Fewer than three corners or a zero area add nothing. True when it was convex.
    bool Polygon(std::span<const Vec2> outline, std::vector<Vec2>& triangles);
    // Whether Polygon would add any triangles for the outline.
    bool Fills(std::span<const Vec2> outline);
    // Strokes a line of the given width through the points, mitred at the corners.
    void Polyline(std::span<const Vec2> points, float width, bool closed, std::vector<Vec2>& triangles);
    // Sets `path` to the stroke path through the points (a loop when closed with three corners or more).
    static void BuildStrokePath(std::span<const Vec2> points, bool closed, StrokePath& path);
    // Appends the quads of a stroke: each corner, mapped by `place`, plus and minus its
    // offset, mapped by `turn` and scaled to `halfWidth`.
    template <typename Place, typename Turn>
    static void Stroke(const StrokePath& path, float halfWidth, Place place, Turn turn, std::vector<Vec2>& triangles);

    // Sets `outline` to the corners of a circle, counter-clockwise from angle 0.
    void CircleOutline(Vec2 center, float radius, std::vector<Vec2>& outline);
    // Sets `outline` to the corners of a capsule: the segment a-b thickened by radius, round at both ends.
    void CapsuleOutline(Vec2 a, Vec2 b, float radius, std::vector<Vec2>& outline);
    // Chords a full circle of this radius needs to stay within kCurveTolerance.
    static int CircleSegments(float radius);

private:
    // The unit circle's corners for a full turn of `segments` chords (segments + 1 corners,
    // the last repeating the first); built once per count, since sines and cosines cost.
    const std::vector<Vec2>& UnitCircle(int segments);
    // Keeps the outline without repeated corners in cleaned_; its signed area (0 under three corners).
    float CleanedArea(std::span<const Vec2> outline);
    void Arc(Vec2 center, float radius, Vec2 start, int segments, int fullTurn, std::vector<Vec2>& out);

    std::vector<Vec2> cleaned_;
    std::vector<int> order_;
    StrokePath stroke_;
    std::vector<std::vector<Vec2>> unitCircles_;  // by chord count
};

template <typename Place, typename Turn>
void Tessellator::Stroke(const StrokePath& path, float halfWidth, Place place, Turn turn, std::vector<Vec2>& triangles) {
    const std::size_t n = path.corners.size();
    if (n < 2 || halfWidth <= 0) return;
    const std::size_t segments = path.loop ? n : n - 1;
    auto left = [&](std::size_t i) { return place(path.corners[i]) + turn(path.offsets[i]) * halfWidth; };
    auto right = [&](std::size_t i) { return place(path.corners[i]) - turn(path.offsets[i]) * halfWidth; };
    Vec2 leftA = left(0), rightA = right(0);
    for (std::size_t i = 0; i < segments; ++i) {
        const std::size_t j = (i + 1) % n;
        const Vec2 leftB = left(j), rightB = right(j);
        triangles.insert(triangles.end(), {leftA, rightA, rightB, leftA, rightB, leftB});
        leftA = leftB;
        rightA = rightB;
    }
}

}  // namespace platform

#pragma once
// Turns the draw list's shapes into triangles. Works in whatever units it is
// given; the back ends call it in pixels so that curves get as many segments as
// their size on screen needs. Triangles are appended as lists of three corners.
#include <vector>

#include "platform/core/Math.h"

namespace platform {

class Tessellator {
public:
    // Largest gap allowed between a curve and its chords, in the caller's units.
    static constexpr float kCurveTolerance = 0.25f;
    // A corner's miter may reach this many half-widths out before it is cut short.
    static constexpr float kMiterLimit = 3;

    // Fills a simple polygon of either winding: a fan when convex, ear clipping otherwise.
    // Fewer than three corners or a zero area add nothing.
    static void Polygon(const std::vector<Vec2>& outline, std::vector<Vec2>& triangles);
    // Strokes a line of the given width through the points, mitred at the corners.
    static void Polyline(const std::vector<Vec2>& points, float width, bool closed, std::vector<Vec2>& triangles);

    // Corners of a circle's outline, counter-clockwise from angle 0.
    static std::vector<Vec2> CircleOutline(Vec2 center, float radius);
    // Corners of a capsule's outline: the segment a-b thickened by radius, round at both ends.
    static std::vector<Vec2> CapsuleOutline(Vec2 a, Vec2 b, float radius);
    // Chords a full circle of this radius needs to stay within kCurveTolerance.
    static int CircleSegments(float radius);
};

}  // namespace platform

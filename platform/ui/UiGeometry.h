#pragma once
// Shapes the UI draws, in screen pixels (y down): rounded rectangles, polygons
// clipped to a rectangle, and the pie of a radial fill.
#include <vector>

#include "platform/core/Math.h"

namespace platform {

enum class RadialOrigin { Bottom, Right, Top, Left };

class UiGeometry {
public:
    // Outline of r with corners rounded by radius (clamped to half the shorter
    // side); a plain rectangle for radius 0. Clockwise on screen.
    static std::vector<Vec2> RoundedRect(const Rect& r, float radius);
    // The part of a polygon inside clip (Sutherland-Hodgman: exact for convex
    // polygons, good enough for the simple concave icons). Empty when none is inside.
    static std::vector<Vec2> ClipToRect(const std::vector<Vec2>& polygon, const Rect& clip);
    // The pie of a rounded rectangle filled by amount (0..1) of a turn from the
    // origin side's middle, clockwise on screen or not: the centre followed by
    // points of the outline.
    static std::vector<Vec2> RadialPie(const Rect& r, float radius, float amount, RadialOrigin origin,
                                       bool clockwise);
    // Where a ray from r's centre at angle (radians, screen y down) leaves the rounded rectangle.
    static Vec2 RayExit(const Rect& r, float radius, float angle);
    static Rect Intersect(const Rect& a, const Rect& b);
};

}  // namespace platform

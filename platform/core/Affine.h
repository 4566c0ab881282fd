#pragma once
// A 2D affine map: x' = a*x + b*y + tx, y' = c*x + d*y + ty. Columns (a, c) and
// (b, d) are the images of the x and y axes, as in a bone's world transform.
#include <cmath>

#include "platform/core/Math.h"

namespace platform {

struct Affine {
    float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

    constexpr Vec2 Apply(Vec2 p) const { return {a * p.x + b * p.y + tx, c * p.x + d * p.y + ty}; }
    // The linear part only, for directions and offsets.
    constexpr Vec2 ApplyLinear(Vec2 v) const { return {a * v.x + b * v.y, c * v.x + d * v.y}; }
    // This map after `first`: After(first).Apply(p) == Apply(first.Apply(p)).
    constexpr Affine After(const Affine& first) const {
        return {a * first.a + b * first.c, a * first.b + b * first.d, c * first.a + d * first.c,
                c * first.b + d * first.d, a * first.tx + b * first.ty + tx, c * first.tx + d * first.ty + ty};
    }
    // How much the map scales areas, as a length: the square root of |determinant|.
    float MeanScale() const { return std::sqrt(std::fabs(a * d - b * c)); }
    // True when the axes' images are perpendicular and of one length: the map
    // turns, mirrors and scales evenly, so circles stay circles.
    bool KeepsAngles() const {
        const float xx = a * a + c * c, yy = b * b + d * d, xy = a * b + c * d;
        const float tolerance = 1e-4f * (xx > yy ? xx : yy);
        return std::fabs(xx - yy) <= tolerance && std::fabs(xy) <= tolerance;
    }
};

}  // namespace platform

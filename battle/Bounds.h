#pragma once
// An axis-aligned box on the battlefield plane, as centre and half-size, for
// the extents of scenery and of the field's end objects.
#include <algorithm>

#include "platform/core/Math.h"

namespace quendar {

struct Bounds {
    platform::Vec2 center;
    platform::Vec2 extents;  // half the size along each axis

    static Bounds FromMinMax(platform::Vec2 min, platform::Vec2 max) {
        return {(min + max) * 0.5f, (max - min) * 0.5f};
    }
    platform::Vec2 Min() const { return center - extents; }
    platform::Vec2 Max() const { return center + extents; }
    platform::Vec2 Size() const { return extents * 2.f; }
    // Grows to hold other as well.
    void Encapsulate(const Bounds& other) {
        const platform::Vec2 lo{std::min(Min().x, other.Min().x), std::min(Min().y, other.Min().y)};
        const platform::Vec2 hi{std::max(Max().x, other.Max().x), std::max(Max().y, other.Max().y)};
        *this = FromMinMax(lo, hi);
    }
};

}  // namespace quendar

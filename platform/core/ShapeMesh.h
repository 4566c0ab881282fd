#pragma once
// A filled outline tessellated once in its own space: the fill's triangles and
// the outline's stroke path. Shared by every figure that shows the shape (a
// skeleton attachment belongs to the skin every unit of a kind uses), so a
// frame only maps its corners to the screen.
#include <span>
#include <vector>

#include "platform/core/Math.h"
#include "platform/core/Tessellator.h"

namespace platform {

class ShapeMesh {
public:
    ShapeMesh() = default;
    // Tessellates a simple polygon of either winding; a degenerate one gives an empty mesh.
    explicit ShapeMesh(std::span<const Vec2> outline);

    // The fill, three corners a triangle.
    const std::vector<Vec2>& Triangles() const { return triangles_; }
    // The outline as a closed stroke path, for an outline of any width.
    const Tessellator::StrokePath& Outline() const { return outline_; }
    // The smallest rectangle around the outline's corners.
    const Rect& Bounds() const { return bounds_; }
    bool Empty() const { return triangles_.empty(); }
    // True when the outline is convex: its corners (Outline().corners) then bound the fill too.
    bool Convex() const { return convex_; }

private:
    std::vector<Vec2> triangles_;
    Tessellator::StrokePath outline_;
    Rect bounds_;
    bool convex_ = false;
};

}  // namespace platform

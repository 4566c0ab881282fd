/*
 * Tessellates a polygon and, when that yields triangles, also stores its closed stroke path and
 * bounding box.
 */
#include "platform/core/ShapeMesh.h"

#include <algorithm>

namespace platform {

ShapeMesh::ShapeMesh(std::span<const Vec2> outline) {
    Tessellator tessellator;
    convex_ = tessellator.Polygon(outline, triangles_);
    if (triangles_.empty()) return;
    Tessellator::BuildStrokePath(outline, true, outline_);
    Vec2 lo = outline.front(), hi = outline.front();
    for (Vec2 p : outline) {
        lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
        hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
    }
    // Corners spanning (1, 2) to (4, 6) give {1, 2, 3, 4}.
    bounds_ = {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

}  // namespace platform

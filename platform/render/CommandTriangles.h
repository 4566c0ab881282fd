#pragma once
// The triangles, in output pixels, of one shape command at a time: shared by
// the SDL drawer and our rasteriser's drawer, so that both cover the same
// pixels. Circles and capsules are tessellated for their size on screen; a
// mesh's triangles are only mapped to the screen. A shape whose bounds lie off
// the output is dropped after one bounds test. The buffers are kept between
// commands, so a warm instance allocates nothing.
#include <span>
#include <vector>

#include "platform/core/Affine.h"
#include "platform/core/Camera.h"
#include "platform/core/DrawList.h"
#include "platform/core/Tessellator.h"

namespace platform {

class CommandTriangles {
public:
    // Width of polygon, circle, capsule and mesh outlines, in pixels.
    static constexpr float kOutlinePixels = 1.5f;

    // With `convexAsPolygonOnly`, a fill known to be convex comes only as ConvexFill()
    // and Fill() stays empty: for a drawer that fills such polygons itself.
    explicit CommandTriangles(bool convexAsPolygonOnly = false) : convexAsPolygonOnly_(convexAsPolygonOnly) {}

    // Takes the frame's view: World commands are seen through it, and its
    // viewport is the output's size.
    void SetView(const Camera& view);
    // Builds the shape command's fill and outline triangles; false when nothing
    // of it can show (off the output, empty or degenerate). Texts have no triangles.
    bool Build(const DrawList& list, const DrawCommand& command);
    // For a polygon command of four corners that make a rectangle square to the
    // output and span a pixel or more each way, its corners' least and greatest
    // pixel coordinates; else false.
    bool UprightRectangle(const DrawList& list, const DrawCommand& command, Vec2& lo, Vec2& hi) const;
    // The fill (the stroke, for a polyline), in the command's colour; empty for a
    // convex fill when the convex polygon alone was asked for.
    std::span<const Vec2> Fill() const { return fill_; }
    // When the fill is one convex polygon (a circle, a capsule, a convex mesh),
    // its corners, which a rasteriser may fill a row at a time instead of Fill();
    // else empty.
    std::span<const Vec2> ConvexFill() const { return convex_; }
    // The outline, in the command's outline colour; empty when it has none.
    std::span<const Vec2> Outline() const { return outline_; }

private:
    // Whether anything within `reach` pixels of the box lo-hi can land on the output.
    bool MayShow(Vec2 lo, Vec2 hi, float reach) const;
    bool MayShow(std::span<const Vec2> points, float reach) const;
    // The fill and outline of a polygon whose corners are in pixels; `convex` when
    // the corners are known to be convex.
    void BuildFilled(std::span<const Vec2> corners, bool outlined, bool convex);
    bool BuildMesh(const DrawCommand& command, const Affine& toScreen);

    bool convexAsPolygonOnly_;
    Affine worldToScreen_;
    float pixelsPerUnit_ = 1;
    Vec2 output_;
    Tessellator tessellator_;
    std::vector<Vec2> pixels_;   // the command's points, in pixels
    std::vector<Vec2> corners_;  // a circle's or capsule's outline
    std::vector<Vec2> fill_;
    std::vector<Vec2> convex_;
    std::vector<Vec2> outline_;
};

}  // namespace platform

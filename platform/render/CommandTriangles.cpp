/*
 * Turns one draw command at a time into lists of screen-pixel points that a drawer reads back.
 * SetView has to run first, because the screen map, pixel scale and output size it stores steer
 * both the building and the bounds tests. Build empties the lists, drops what lies off the output,
 * then sends polygons, circles and capsules through BuildFilled and meshes through BuildMesh. The
 * results stay in members until the next Build replaces them, so they must be read before that
 * call.
 */
#include "platform/render/CommandTriangles.h"

#include <algorithm>
#include <cmath>

namespace platform {
void CommandTriangles::SetView(const Camera& view) {
    const float ppu = view.PixelsPerUnit();
    // At 100 pixels per unit, with an 800 by 600 viewport and the camera at (1, 2), the offsets
    // are 400 - 100 = 300 and 300 + 200 = 500, so world point (1, 2) lands at (400, 300), the
    // middle of the output.
    const Vec2 size = view.Viewport(), at = view.Position();
    // Camera::WorldToScreen as one map: x right, y down from the top-left corner.
    worldToScreen_ = {ppu, 0, 0, -ppu, size.x / 2 - at.x * ppu, size.y / 2 + at.y * ppu};
    pixelsPerUnit_ = ppu;
    output_ = size;
}

bool CommandTriangles::MayShow(Vec2 lo, Vec2 hi, float reach) const {
    return hi.x + reach >= 0 && hi.y + reach >= 0 && lo.x - reach <= output_.x && lo.y - reach <= output_.y;
}

// Needs at least one point, since the box starts from the first; Build returns on an empty list
// before it gets here.
bool CommandTriangles::MayShow(std::span<const Vec2> points, float reach) const {
    Vec2 lo = points.front(), hi = points.front();
    for (Vec2 p : points) {
        lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
        hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
    }
    return MayShow(lo, hi, reach);
}

bool CommandTriangles::Build(const DrawList& list, const DrawCommand& command) {
    // Cleared ahead of the early returns, so that a refused command does not leave the previous
    // one's triangles behind.
    fill_.clear();
    convex_.clear();
    outline_.clear();
    const bool world = command.key.space == DrawSpace::World;
    const Affine toScreen = world ? worldToScreen_ : Affine{};
    if (command.kind == DrawCommand::Kind::Mesh) return BuildMesh(command, toScreen);

    const std::span<const Vec2> points = list.PointsOf(command);
    if (points.empty() || command.kind == DrawCommand::Kind::Text || command.kind == DrawCommand::Kind::Picture)
        return false;
    const float width = command.width * (world ? pixelsPerUnit_ : 1);
    pixels_.clear();
    for (Vec2 p : points) pixels_.push_back(toScreen.Apply(p));
    // A circle is a single point here, so its size enters only through the reach: against the left
    // edge, a centre at x = -10 with width 12 gives -10 + 12 + 1.5 = 3.5 and stays, while width 8
    // gives -0.5 and is dropped.
    if (!MayShow(pixels_, width + kOutlinePixels)) return false;

    const bool outlined = command.outline.a > 0;
    switch (command.kind) {
        case DrawCommand::Kind::Polygon:
            BuildFilled(pixels_, outlined, false);
            break;
        case DrawCommand::Kind::Polyline:
            // Never thinner than a pixel, so that a far-off line does not vanish.
            tessellator_.Polyline(pixels_, std::max(width, 1.f), command.closed, fill_);
            break;
        case DrawCommand::Kind::Circle:
            tessellator_.CircleOutline(pixels_[0], width, corners_);
            BuildFilled(corners_, outlined, true);
            break;
        case DrawCommand::Kind::Capsule:
            if (pixels_.size() < 2) return false;
            tessellator_.CapsuleOutline(pixels_[0], pixels_[1], width, corners_);
            BuildFilled(corners_, outlined, true);
            break;
        case DrawCommand::Kind::Text:
        case DrawCommand::Kind::Mesh:
        case DrawCommand::Kind::Picture:
            break;
    }
    return !fill_.empty() || !convex_.empty() || !outline_.empty();
}

bool CommandTriangles::UprightRectangle(const DrawList& list, const DrawCommand& command, Vec2& lo, Vec2& hi) const {
    if (command.kind != DrawCommand::Kind::Polygon) return false;
    const std::span<const Vec2> points = list.PointsOf(command);
    if (points.size() != 4) return false;
    const Affine toScreen = command.key.space == DrawSpace::World ? worldToScreen_ : Affine{};
    Vec2 p[4];
    for (int i = 0; i < 4; ++i) p[i] = toScreen.Apply(points[i]);
    // Sides alternate between level and upright, starting with either.
    const bool levelFirst = p[0].y == p[1].y && p[1].x == p[2].x && p[2].y == p[3].y && p[3].x == p[0].x;
    const bool uprightFirst = p[0].x == p[1].x && p[1].y == p[2].y && p[2].x == p[3].x && p[3].y == p[0].y;
    if (!levelFirst && !uprightFirst) return false;
    lo = {std::min(p[0].x, p[2].x), std::min(p[0].y, p[2].y)};
    hi = {std::max(p[0].x, p[2].x), std::max(p[0].y, p[2].y)};
    // At least a pixel each way, so that its fill surely covers what the box holds.
    return std::isfinite(lo.x) && std::isfinite(lo.y) && std::isfinite(hi.x) && std::isfinite(hi.y) &&
           hi.x - lo.x >= 1 && hi.y - lo.y >= 1;
}

void CommandTriangles::BuildFilled(std::span<const Vec2> corners, bool outlined, bool convex) {
    if (convex && convexAsPolygonOnly_) {
        if (tessellator_.Fills(corners)) convex_.assign(corners.begin(), corners.end());
    } else {
        tessellator_.Polygon(corners, fill_);
        if (convex && !fill_.empty()) convex_.assign(corners.begin(), corners.end());
    }
    // Stroked even when the fill came out empty, so a shape without area can still show its
    // outline.
    if (outlined) tessellator_.Polyline(corners, kOutlinePixels, true, outline_);
}

bool CommandTriangles::BuildMesh(const DrawCommand& command, const Affine& toScreen) {
    if (!command.mesh || command.mesh->Empty()) return false;
    const ShapeMesh& mesh = *command.mesh;
    const Affine place = toScreen.After(command.transform);
    const float scale = place.MeanScale();
    // Written as a negated test so that a NaN scale is refused too; the division by scale further
    // down relies on this return.
    if (!(scale > 0)) return false;  // squashed flat: nothing to see

    // The mapped corners of the mesh's bounds hold all of it.
    const Rect& b = mesh.Bounds();
    const Vec2 box[] = {place.Apply(b.Min()), place.Apply({b.x + b.w, b.y}), place.Apply(b.Max()),
                        place.Apply({b.x, b.y + b.h})};
    if (!MayShow(box, kOutlinePixels)) return false;

    // A mesh that is not convex gets its triangles even in polygon-only mode, because convex_
    // stays empty for it.
    if (!mesh.Convex() || !convexAsPolygonOnly_) {
        for (Vec2 p : mesh.Triangles()) fill_.push_back(place.Apply(p));
    }
    if (mesh.Convex()) {
        for (Vec2 p : mesh.Outline().corners) convex_.push_back(place.Apply(p));
    }
    if (command.outline.a <= 0) return true;
    if (place.KeepsAngles()) {
        // Turned, mirrored and scaled evenly, the mesh's own stroke offsets only
        // turn with it; the outline stays kOutlinePixels wide at any scale.
        auto turn = [&](Vec2 offset) { return place.ApplyLinear(offset) / scale; };
        auto apply = [&](Vec2 p) { return place.Apply(p); };
        // An offset of 0.75 at a scale of 50 is mapped to 37.5 and divided back to 0.75, which
        // makes 1.5 pixels over both sides.
        Tessellator::Stroke(mesh.Outline(), kOutlinePixels / 2, apply, turn, outline_);
    } else {
        // Stretched unevenly, the corners' mitres change: stroke the outline on screen.
        pixels_.clear();
        for (Vec2 p : mesh.Outline().corners) pixels_.push_back(place.Apply(p));
        tessellator_.Polyline(pixels_, kOutlinePixels, true, outline_);
    }
    return true;
}

}  // namespace platform

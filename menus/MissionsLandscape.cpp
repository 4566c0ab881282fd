/*
 * Paints the missions map's ground, path and props as flat shapes, worked out anew in each Draw.
 * The nearest MissionsScroll among the object and its parents supplies the camera: its Project
 * turns a world point into a view point and a scale, and node.space turns that into screen pixels.
 * The layers go down in a fixed order, ground, path, then props, so later ones cover earlier ones.
 * Prop places are not stored but hashed from the prop's index, which keeps them still while the
 * view scrolls.
 */
#include "menus/MissionsLandscape.h"

#include <cmath>

#include "menus/MissionsScroll.h"
#include "platform/core/GameObject.h"

namespace quendar {

using platform::Color;
using platform::Vec2;
using platform::Vec3;

namespace {

constexpr float kPropSpacing = 1.1f;  // world units of depth between two props
constexpr int kPathSteps = 8;         // drawn pieces between two cards

// A fixed pseudo-random 0..1 for the prop i and the salt, the same every frame.
float Scatter(int i, unsigned salt) {
    // Unsigned products wrap by definition, so overflow is harmless here. The salt gives one prop
    // unrelated values: DrawProps uses 1 to 6 for depth, side, distance, kind, tree height and
    // rock size.
    unsigned h = static_cast<unsigned>(i) * 2654435761u ^ salt * 40503u;
    h ^= h >> 13;
    h *= 0x5bd1e995u;
    h ^= h >> 15;
    // The result is at most 0.9999 and never 1, which DrawProps relies on to keep each prop within
    // its own slot.
    return static_cast<float>(h % 10000u) / 10000.f;
}

// The smooth path's point at fraction t between b and c, with a and d their neighbours.
Vec3 CatmullRom(Vec3 a, Vec3 b, Vec3 c, Vec3 d, float t) {
    // The curve is at b for t = 0 and at c for t = 1, so neighbouring stretches meet exactly at
    // the points; a and d only bend it.
    const float t2 = t * t, t3 = t2 * t;
    const auto axis = [&](float p0, float p1, float p2, float p3) {
        return 0.5f * (2 * p1 + (-p0 + p2) * t + (2 * p0 - 5 * p1 + 4 * p2 - p3) * t2 + (-p0 + 3 * p1 - 3 * p2 + p3) * t3);
    };
    return {axis(a.x, b.x, c.x, d.x), axis(a.y, b.y, c.y, d.y), axis(a.z, b.z, c.z, d.z)};
}

}  // namespace

void MissionsLandscape::VisitSettings(platform::SettingsVisitor& s) {
    UiGraphic::VisitSettings(s);
    s("minZ", minZ);
    s("maxZ", maxZ);
    s("pathWidth", pathWidth);
    s("nearColor", nearColor);
    s("farColor", farColor);
    s("pathColor", pathColor);
    s("pathEdgeColor", pathEdgeColor);
    s("treeColor", treeColor);
    s("trunkColor", trunkColor);
    s("rockColor", rockColor);
}

const MissionsScroll* MissionsLandscape::Scroll() const {
    // The search starts at the object itself and the nearest scroll wins; with none, Draw paints
    // nothing.
    for (platform::GameObject* o = &gameObject(); o; o = o->parent())
        if (const auto* scroll = o->GetComponent<MissionsScroll>()) return scroll;
    return nullptr;
}

Color MissionsLandscape::GroundColorAt(float z) const {
    const float span = topWorldCoordinate - bottomWorldCoordinate;
    // Equal ends would divide by zero; written as a negation, the test catches NaN as well.
    if (!(std::fabs(span) > 0)) return nearColor;
    // With the bottom at 0 and the top at 100, z = 25 gives a quarter of the way to farColor;
    // beyond the ends the end colours hold.
    return Color::Lerp(nearColor, farColor, platform::Clamp01((z - bottomWorldCoordinate) / span));
}

void MissionsLandscape::Draw(platform::DrawList& list, const platform::DrawKey& key,
                             const platform::Canvas::Node& node) const {
    const MissionsScroll* scroll = Scroll();
    if (!scroll) return;
    // Fills the whole rectangle first, so whatever the bands leave open shows the colour of the
    // ground at maxZ.
    list.Rectangle(key, node.screenRect, GroundColorAt(maxZ) * color);
    DrawGround(list, key, node, *scroll);
    DrawPath(list, key, node, *scroll);
    DrawProps(list, key, node, *scroll);
}

void MissionsLandscape::DrawGround(platform::DrawList& list, const platform::DrawKey& key,
                                   const platform::Canvas::Node& node, const MissionsScroll& scroll) const {
    const float nearest = scroll.CameraZ() + scroll.worldZBottomOfCameraOffset - kBandDepth;
    const float farthest = scroll.CameraZ() + scroll.worldZTopOfCameraOffset + kBandDepth;
    // Far to near, so the nearer ground covers the farther.
    for (float z = std::floor(farthest / kBandDepth) * kBandDepth; z >= nearest - kBandDepth; z -= kBandDepth) {
        // Clips the band to minZ..maxZ; one wholly outside ends up with back <= front and is
        // skipped.
        const float back = std::min(z + kBandDepth, maxZ), front = std::max(z, minZ);
        if (back <= front) continue;
        const auto a = scroll.Project({-kSideWidth, 0, back}), b = scroll.Project({kSideWidth, 0, back});
        const auto c = scroll.Project({kSideWidth, 0, front}), d = scroll.Project({-kSideWidth, 0, front});
        // The polygon needs all four corners, so a band with one that does not project is left out
        // whole.
        if (!a || !b || !c || !d) continue;
        // Bands start at whole multiples of kBandDepth, so a stripe keeps its shade as the camera
        // moves. The comparison is with 0 because % 2 gives -1 for odd negative numbers.
        const bool odd = static_cast<int>(std::floor(z / kBandDepth)) % 2 != 0;
        const Color shade = GroundColorAt(z) * color;
        list.Polygon(key,
                     {node.space.ToScreen(a->point), node.space.ToScreen(b->point), node.space.ToScreen(c->point),
                      node.space.ToScreen(d->point)},
                     odd ? shade.Darker(0.94f) : shade);
    }
}

void MissionsLandscape::DrawPath(platform::DrawList& list, const platform::DrawKey& key,
                                 const platform::Canvas::Node& node, const MissionsScroll& scroll) const {
    // The smooth path, far to near, in pieces of the view's pixels and their widths there.
    struct Piece {
        Vec2 from, to;
        float width;
    };
    std::vector<Piece> pieces;
    const std::size_t n = pathPoints.size();
    // Stretch i runs from point i to point i - 1, so the count stops at 1: three points give i = 2
    // and 1, and none or one gives no stretch.
    for (std::size_t i = n; i-- > 1;) {
        // At either end of the path the missing neighbour is replaced by the end point itself,
        // which keeps the indices in range.
        const Vec3 a = pathPoints[i >= n - 1 ? i : i + 1], b = pathPoints[i], c = pathPoints[i - 1];
        const Vec3 d = pathPoints[i >= 2 ? i - 2 : 0];
        for (int step = 0; step < kPathSteps; ++step) {
            const Vec3 from = CatmullRom(a, b, c, d, static_cast<float>(step) / kPathSteps);
            const Vec3 to = CatmullRom(a, b, c, d, static_cast<float>(step + 1) / kPathSteps);
            // Only the piece's start is tested, so the margin of 0.3 keeps pieces that begin off
            // screen and reach into view.
            const float ratio = scroll.GetRatioOfWorldZUpScreen(from.z);
            if (ratio < -0.3f || ratio > 1.3f) continue;
            const auto p = scroll.Project(from), q = scroll.Project(to);
            if (!p || !q) continue;
            // One width serves the whole piece, scaled for the depth of its start.
            pieces.push_back({node.space.ToScreen(p->point), node.space.ToScreen(q->point),
                              pathWidth * p->scale * node.space.scale.x});
        }
    }
    // The edge first, whole, so that the sand covers every inner join.
    for (const Piece& piece : pieces) list.Capsule(key, piece.from, piece.to, piece.width * 0.62f, pathEdgeColor * color);
    // The factor 0.5 against the edge's 0.62 leaves a rim of the edge colour on both sides.
    for (const Piece& piece : pieces) list.Capsule(key, piece.from, piece.to, piece.width * 0.5f, pathColor * color);
}

void MissionsLandscape::DrawProps(platform::DrawList& list, const platform::DrawKey& key,
                                  const platform::Canvas::Node& node, const MissionsScroll& scroll) const {
    // The cast drops a partial slot at the far end: a depth of 10 gives 10 / 1.1 = 9.09, so 9
    // props.
    const int count = static_cast<int>((maxZ - minZ) / kPropSpacing);
    for (int i = count; i-- > 0;) {
        // Each prop moves only within its own slot, so counting i down still draws far to near and
        // nearer props cover farther ones.
        const float z = minZ + (static_cast<float>(i) + Scatter(i, 1)) * kPropSpacing;
        const float ratio = scroll.GetRatioOfWorldZUpScreen(z);
        if (ratio < -0.2f || ratio > 1.2f) continue;
        const float side = Scatter(i, 2) < 0.5f ? -1.f : 1.f;
        // Props stand 3.5 to just under 12.5 units from the middle, which leaves the strip between
        // free; a left side with a scatter of 0.5 gives x = -8.
        const Vec3 place{side * (3.5f + Scatter(i, 3) * 9), 0, z};
        const auto at = scroll.Project(place);
        if (!at) continue;
        const Vec2 base = node.space.ToScreen(at->point);
        // The screen size of one world unit at this depth, so the sizes below are in world units.
        const float s = at->scale * node.space.scale.x;
        // About three props in four are trees, the rest rocks.
        if (Scatter(i, 4) < 0.75f) {
            const float h = (1.2f + Scatter(i, 5)) * s, w = 0.5f * h;
            // Screen y grows downwards, so heights are subtracted from the base. The trunk reaches
            // 0.3 of the height and the crown starts at 0.25, an overlap that leaves no gap.
            list.Rectangle(key, platform::Rect{base.x - 0.06f * h, base.y - 0.3f * h, 0.12f * h, 0.3f * h},
                           trunkColor * color);
            list.Polygon(key, {{base.x - w / 2, base.y - 0.25f * h}, {base.x + w / 2, base.y - 0.25f * h},
                               {base.x, base.y - h}},
                         treeColor * color, treeColor.Darker(0.8f) * color);
        } else {
            // The radius runs from 0.25 to just under 0.45 world units.
            const float r = (0.25f + 0.2f * Scatter(i, 6)) * s;
            list.Polygon(key, {{base.x - r, base.y}, {base.x - 0.6f * r, base.y - 0.7f * r},
                               {base.x + 0.3f * r, base.y - 0.8f * r}, {base.x + r, base.y}},
                         rockColor * color, rockColor.Darker(0.75f) * color);
        }
    }
}

}  // namespace quendar

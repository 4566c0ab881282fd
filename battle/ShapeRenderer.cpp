/*
 * Turns a list of local points into a world-space polygon for the draw list and into a world box.
 * Both run the points through the transform on each call, so a moved object needs no refresh.
 */
#include "battle/ShapeRenderer.h"

#include <algorithm>

#include "platform/core/DrawList.h"
#include "platform/core/GameObject.h"

namespace quendar {

using platform::Vec2;

void ShapeRenderer::VisitSettings(platform::SettingsVisitor& s) {
    s("points", points);
    s("fill", fill);
    s("outline", outline);
    s("sortingLayer", sortingLayer);
    s("order", order);
}

std::string ShapeRenderer::CheckSettings() const {
    return points.size() < 3 ? "a shape needs at least three points" : "";
}

Bounds ShapeRenderer::WorldBounds() const {
    if (points.empty()) return {transform().Position().xy(), {}};
    // Starting from a real point, not from zero, keeps the origin out of the box of a shape that
    // lies away from it.
    Vec2 lo = transform().TransformPoint(points.front()), hi = lo;
    for (const Vec2& p : points) {
        const Vec2 w = transform().TransformPoint(p);
        lo = {std::min(lo.x, w.x), std::min(lo.y, w.y)};
        hi = {std::max(hi.x, w.x), std::max(hi.y, w.y)};
    }
    return Bounds::FromMinMax(lo, hi);
}

void ShapeRenderer::Render(platform::DrawList& list) {
    // CheckSettings only reports too few points, so drawing guards against them itself.
    if (points.size() < 3) return;
    std::vector<Vec2> world;
    world.reserve(points.size());
    for (const Vec2& p : points) world.push_back(transform().TransformPoint(p));
    const platform::DrawKey key{platform::SortingLayers::IndexOf(sortingLayer), order, transform().Position().z,
                                platform::DrawSpace::World};
    list.Polygon(key, std::move(world), fill, outline);
}

}  // namespace quendar

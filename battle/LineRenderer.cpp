/*
 * Draws a polyline as a chain of capsules, one for each pair of neighbouring shown points, with
 * width and colour blended over the full point list. SetPositions replaces the points and shows
 * them all; SetPositionCount then hides or reveals the tail without touching them, and Render
 * draws what is left.
 */
#include "battle/LineRenderer.h"

#include <algorithm>

#include "platform/core/DrawList.h"

namespace quendar {

using platform::Color;
using platform::Vec2;

void LineRenderer::VisitSettings(platform::SettingsVisitor& s) {
    s("positions", positions);
    s("positionCount", positionCount);
    s("startWidth", startWidth);
    s("endWidth", endWidth);
    s("startColor", startColor);
    s("endColor", endColor);
    s("sortingLayer", sortingLayer);
    s("order", order);
    s("depthOffset", depthOffset);
}

void LineRenderer::SetPositions(std::vector<platform::Vec3> points) {
    positions = std::move(points);
    positionCount = static_cast<int>(positions.size());
}

void LineRenderer::SetPositionCount(int count) {
    positionCount = std::clamp(count, 0, static_cast<int>(positions.size()));
}

void LineRenderer::Render(platform::DrawList& list) {
    // Both fields are public and also exposed as settings, so the count may exceed the list; this
    // bound keeps the indexing in range.
    const int shown = std::min(positionCount, static_cast<int>(positions.size()));
    if (shown < 2) return;
    const int layer = platform::SortingLayers::IndexOf(sortingLayer);
    // Width and colour run along the whole line, so a half-shown line is already tapered.
    const float last = static_cast<float>(positions.size() - 1);
    for (int i = 0; i + 1 < shown; ++i) {
        // Sampled at the segment's middle: with 5 points, last is 4, so the first segment gets
        // 0.125 and the fourth 0.875.
        const float along = (static_cast<float>(i) + 0.5f) / last;
        const Color color = Color::Lerp(startColor, endColor, along);
        if (color.a <= 0.004f) continue;
        const float radius = platform::Lerp(startWidth, endWidth, along) / 2;
        const platform::DrawKey key{layer, order, positions[i].z + depthOffset, platform::DrawSpace::World};
        list.Capsule(key, positions[i].xy(), positions[i + 1].xy(), radius, color);
    }
}

}  // namespace quendar

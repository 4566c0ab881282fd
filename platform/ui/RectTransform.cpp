/*
 * RectIn computes a rectangle from the fields and the given parent alone. The other queries read
 * the object's canvas node instead, and each has its own fallback for an object without one.
 */
#include "platform/ui/RectTransform.h"

#include "platform/ui/Canvas.h"

namespace platform {

void RectTransform::VisitSettings(SettingsVisitor& s) {
    s("anchorMin", anchorMin);
    s("anchorMax", anchorMax);
    s("pivot", pivot);
    s("sizeDelta", sizeDelta);
    s("anchoredPosition", anchoredPosition);
    s("clipsChildren", clipsChildren);
}

void RectTransform::Stretch() {
    anchorMin = {0, 0};
    anchorMax = {1, 1};
    sizeDelta = {};
    anchoredPosition = {};
}

// With the default fields and a parent of 200 by 100 at the origin, the region is the single point
// (100, 50), the size is 100 by 100, and the result starts at (50, 0).
Rect RectTransform::RectIn(const Rect& parent) const {
    const Vec2 regionMin{parent.x + anchorMin.x * parent.w, parent.y + anchorMin.y * parent.h};
    const Vec2 regionMax{parent.x + anchorMax.x * parent.w, parent.y + anchorMax.y * parent.h};
    const Vec2 region = regionMax - regionMin;
    const Vec2 size = region + sizeDelta;
    const Vec2 pivotAt = regionMin + Vec2{region.x * pivot.x, region.y * pivot.y} + anchoredPosition;
    return {pivotAt.x - size.x * pivot.x, pivotAt.y - size.y * pivot.y, size.x, size.y};
}

Rect RectTransform::ScreenRect() const {
    auto node = Canvas::NodeOf(gameObject());
    return node ? node->screenRect : Rect{};
}

bool RectTransform::Contains(Vec2 screenPoint) const {
    auto node = Canvas::NodeOf(gameObject());
    // The clip rectangle counts only when the node is marked clipped.
    return node && node->screenRect.Contains(screenPoint) && (!node->clipped || node->clip.Contains(screenPoint));
}

Vec2 RectTransform::ScreenToLocal(Vec2 screenPoint) const {
    auto node = Canvas::NodeOf(gameObject());
    return node ? node->space.FromScreen(screenPoint) : screenPoint;
}

Vec2 RectTransform::Size() const {
    auto node = Canvas::NodeOf(gameObject());
    // Without a node the parent's size is unknown, so sizeDelta stands in; it equals the full size
    // only where the anchors coincide.
    return node ? Vec2{node->rect.w, node->rect.h} : sizeDelta;
}

}  // namespace platform

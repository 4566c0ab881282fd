/*
 * Mixes a graphic's own colour, tint and overlay into the colour to draw, and tests pointer hits
 * against its rectangle and clip; a rectangle without area is never hit.
 */
#include "platform/ui/UiGraphic.h"

namespace platform {

void UiGraphic::VisitSettings(SettingsVisitor& s) {
    s("color", color);
    s("raycastTarget", raycastTarget);
}

Color UiGraphic::DrawnColor(float alpha) const {
    Color c = Color::Lerp(color * tint, overlay, Clamp01(overlayWeight));
    c.a *= Clamp01(alpha) * Clamp01(crossFadeAlpha);
    return c;
}

bool UiGraphic::Hit(Vec2 screenPoint, const Canvas::Node& node) const {
    return node.screenRect.w > 0 && node.screenRect.h > 0 && node.screenRect.Contains(screenPoint) &&
           (!node.clipped || node.clip.Contains(screenPoint));
}

}  // namespace platform

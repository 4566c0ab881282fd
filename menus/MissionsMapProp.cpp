/*
 * Draws a map figure upward from the middle of its rectangle's bottom edge, with every vertical
 * measure a fraction of the grown height. The pose set through SetAnimationPosition is read at
 * each Draw, so a rising pose makes the figure grow.
 */
#include "menus/MissionsMapProp.h"

#include <algorithm>

namespace quendar {

using platform::Color;
using platform::Vec2;

void MissionsMapProp::VisitSettings(platform::SettingsVisitor& s) {
    UiGraphic::VisitSettings(s);
    s("shape", shape);
    s("goal", goal);
    s("accent", accent);
}

void MissionsMapProp::Draw(platform::DrawList& list, const platform::DrawKey& key,
                           const platform::Canvas::Node& node) const {
    const platform::Rect r = node.screenRect;
    // Only the height follows the pose; the width stays full. At r.h 100 and pose 0.5, h is 50.
    const float h = r.h * std::clamp(grown_, 0.f, 1.f), w = r.w;
    if (h <= 0) return;
    // Screen y grows downwards: the foot is the rectangle's bottom edge.
    const Vec2 foot{r.x + w / 2, r.y + r.h};
    // The accent takes the body's alpha, so both fade together.
    const Color body = DrawnColor(node.alpha), tip = accent * Color{1, 1, 1, body.a};
    if (shape == "tent") {
        list.Polygon(key, {{foot.x - w / 2, foot.y}, {foot.x + w / 2, foot.y}, {foot.x, foot.y - h}}, body, body.Darker());
        list.Polygon(key, {{foot.x - w / 8, foot.y}, {foot.x + w / 8, foot.y}, {foot.x, foot.y - h * 0.45f}}, body.Darker(0.5f));
        // The pennant's tip reaches 1.16 h, above the rectangle when fully grown.
        list.Polygon(key, {{foot.x, foot.y - h}, {foot.x + w * 0.25f, foot.y - h * 1.08f}, {foot.x, foot.y - h * 1.16f}}, tip);
    } else if (shape == "banner") {
        list.Rectangle(key, platform::Rect{foot.x - w * 0.04f, foot.y - h, w * 0.08f, h}, body.Darker(0.6f));
        list.Polygon(key, {{foot.x, foot.y - h}, {foot.x + w * 0.45f, foot.y - h * 0.88f}, {foot.x, foot.y - h * 0.72f}}, tip);
    } else {
        // An unknown shape name also lands here and draws the tree.
        list.Rectangle(key, platform::Rect{foot.x - w * 0.07f, foot.y - h * 0.3f, w * 0.14f, h * 0.3f},
                       Color::Rgb(110, 76, 48) * Color{1, 1, 1, body.a});
        list.Polygon(key, {{foot.x - w / 2, foot.y - h * 0.2f}, {foot.x + w / 2, foot.y - h * 0.2f}, {foot.x, foot.y - h}},
                     body, body.Darker(0.8f));
    }
}

}  // namespace quendar

/*
 * Turns an image's settings into clipped polygons on the draw list. Draw settles the colour once
 * and hands over to the panel or the icon path, depending on whether the icon has shapes. Both
 * paths cut their outlines to the filled part and finish in AddPolygon, which applies the node's
 * clip. Lengths in reference units are multiplied by the node's pixel scale before any geometry is
 * built.
 */
#include "platform/ui/UiImage.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "platform/core/EnumSetting.h"

namespace platform {
namespace {
constexpr int kShadowLayers = 4;

const EnumNames<FillMethod> kFillMethods = {
    {FillMethod::Horizontal, "Horizontal"}, {FillMethod::Vertical, "Vertical"}, {FillMethod::Radial360, "Radial360"}};
const EnumNames<FillOrigin> kFillOrigins = {
    {FillOrigin::Left, "Left"}, {FillOrigin::Right, "Right"}, {FillOrigin::Bottom, "Bottom"}, {FillOrigin::Top, "Top"}};

// Grows on all four sides, so a width of 10 grown by 2 becomes 14 and the centre stays put.
Rect Grown(const Rect& r, float by) { return {r.x - by, r.y - by, r.w + 2 * by, r.h + 2 * by}; }

// Clipping can leave fewer than three points, which is no polygon, so the size is checked after
// the cut.
void AddPolygon(DrawList& list, const DrawKey& key, std::vector<Vec2> points, Color color,
                const Canvas::Node& node) {
    if (node.clipped) points = UiGeometry::ClipToRect(points, node.clip);
    if (points.size() >= 3 && color.a > 0) list.Polygon(key, std::move(points), color);
}
}  // namespace

void to_json(nlohmann::ordered_json& j, const UiIconShape& shape) {
    j = nlohmann::ordered_json::object();
    j["points"] = shape.points;
    j["color"] = shape.color;
}

// Throws std::invalid_argument when the points are absent or fewer than three; a missing colour
// means white.
void from_json(const nlohmann::ordered_json& j, UiIconShape& shape) {
    if (!j.is_object() || !j.contains("points")) throw std::invalid_argument("an icon shape is {\"points\": [...]}");
    shape.points = j.at("points").get<std::vector<Vec2>>();
    if (shape.points.size() < 3) throw std::invalid_argument("an icon shape needs three points or more");
    shape.color = j.value("color", Color::White());
}

void UiImage::VisitSettings(SettingsVisitor& s) {
    UiGraphic::VisitSettings(s);
    s("cornerRadius", cornerRadius);
    s("shadowColor", shadowColor);
    s("shadowOffset", shadowOffset);
    s("shadowSoftness", shadowSoftness);
    VisitEnumSetting(s, "fillMethod", fillMethod, kFillMethods);
    VisitEnumSetting(s, "fillOrigin", fillOrigin, kFillOrigins);
    s("fillClockwise", fillClockwise);
    // The visitor works on a copy, so a loaded amount has to pass SetFillAmount and its clamping.
    float amount = fillAmount_;
    s("fillAmount", amount);
    SetFillAmount(amount);
    s("icon", icon);
    s("preserveAspect", preserveAspect);
}

void UiImage::SetFillAmount(float amount) { fillAmount_ = std::isnan(amount) ? 1.f : Clamp01(amount); }

// An origin that does not suit the method falls back to Bottom for Vertical and to Left otherwise.
// With y down, a height of 100 filled to 0.25 from the bottom covers 75 to 100.
Rect UiImage::FilledPart(const Rect& r) const {
    const float a = fillAmount_;
    if (fillMethod == FillMethod::Vertical)
        return fillOrigin == FillOrigin::Top ? Rect{r.x, r.y, r.w, r.h * a} : Rect{r.x, r.y + r.h * (1 - a), r.w, r.h * a};
    return fillOrigin == FillOrigin::Right ? Rect{r.x + r.w * (1 - a), r.y, r.w * a, r.h} : Rect{r.x, r.y, r.w * a, r.h};
}

RadialOrigin UiImage::RadialStart() const {
    switch (fillOrigin) {
        case FillOrigin::Left: return RadialOrigin::Left;
        case FillOrigin::Right: return RadialOrigin::Right;
        case FillOrigin::Bottom: return RadialOrigin::Bottom;
        case FillOrigin::Top: return RadialOrigin::Top;
    }
    return RadialOrigin::Top;
}

void UiImage::Draw(DrawList& list, const DrawKey& key, const Canvas::Node& node) const {
    const Rect& r = node.screenRect;
    if (r.w <= 0 || r.h <= 0) return;
    const Color c = DrawnColor(node.alpha);
    if (icon.empty())
        DrawPanel(list, key, node, c);
    else
        DrawIcon(list, key, node, c);
}

void UiImage::DrawShadow(DrawList& list, const DrawKey& key, const Canvas::Node& node, float radius) const {
    const float scale = node.PixelScale();
    const Rect base = node.screenRect;
    const Rect shifted{base.x + shadowOffset.x * scale, base.y + shadowOffset.y * scale, base.w, base.h};
    // Stacked layers, widest first, build a shadow that is darkest under the panel.
    const Color layer = shadowColor.WithAlpha(shadowColor.a * Clamp01(node.alpha) / kShadowLayers);
    for (int i = kShadowLayers; i >= 1; --i) {
        // With softness 8 at scale 1 the layers grow by 8, 6, 4 and 2 pixels. The radius grows
        // along, which keeps the corners parallel to the panel's.
        const float grow = shadowSoftness * scale * i / kShadowLayers;
        AddPolygon(list, key, UiGeometry::RoundedRect(Grown(shifted, grow), radius + grow), layer, node);
    }
}

void UiImage::DrawPanel(DrawList& list, const DrawKey& key, const Canvas::Node& node, Color c) const {
    const Rect& r = node.screenRect;
    const float radius = cornerRadius * node.PixelScale();
    // The shadow comes before the panel so that it lies underneath, and before the fill test, so
    // an empty bar still casts its full shadow.
    if (shadowColor.a > 0) DrawShadow(list, key, node, radius);
    if (fillAmount_ <= 0) return;
    std::vector<Vec2> shape;
    if (fillMethod == FillMethod::Radial360)
        shape = UiGeometry::RadialPie(r, radius, fillAmount_, RadialStart(), fillClockwise);
    else if (fillAmount_ >= 1)
        shape = UiGeometry::RoundedRect(r, radius);
    else
        shape = UiGeometry::ClipToRect(UiGeometry::RoundedRect(r, radius), FilledPart(r));
    AddPolygon(list, key, std::move(shape), c, node);
}

void UiImage::DrawIcon(DrawList& list, const DrawKey& key, const Canvas::Node& node, Color c) const {
    if (fillAmount_ <= 0) return;
    Rect frame = node.screenRect;
    if (preserveAspect) {
        // A 200 by 100 rectangle gives a square of side 100, moved in by 50 from the left.
        const float side = std::min(frame.w, frame.h);
        frame = {frame.x + (frame.w - side) / 2, frame.y + (frame.h - side) / 2, side, side};
    }
    // A radial fill does not cut an icon: it is drawn whole at any amount above zero.
    const bool partial = fillAmount_ < 1 && fillMethod != FillMethod::Radial360;
    for (const UiIconShape& shape : icon) {
        std::vector<Vec2> points;
        points.reserve(shape.points.size());
        for (Vec2 p : shape.points) points.push_back({frame.x + p.x * frame.w, frame.y + p.y * frame.h});
        // The fill is measured on the frame, after preserveAspect, not on the node's rectangle.
        if (partial) points = UiGeometry::ClipToRect(points, FilledPart(frame));
        AddPolygon(list, key, std::move(points), shape.color * c, node);
    }
}

}  // namespace platform

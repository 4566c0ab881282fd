#pragma once
// A flat panel or a vector icon. The panel is its rectangle in its colour,
// with rounded corners and a soft shadow when asked; the icon is a list of
// polygons in the rectangle's 0..1 coordinates (y down), each in its own
// colour times the image's. Either can be partly filled: Horizontal from the
// Left (or Right), Vertical from the Bottom (or Top), or Radial360 from the
// named side, clockwise or not (radial fill is for panels).
#include <string>
#include <vector>

#include "platform/ui/UiGeometry.h"
#include "platform/ui/UiGraphic.h"

namespace platform {

enum class FillMethod { Horizontal, Vertical, Radial360 };
enum class FillOrigin { Left, Right, Bottom, Top };

struct UiIconShape {
    std::vector<Vec2> points;  // 0..1 of the image's rectangle, y down
    Color color = Color::White();
};
void to_json(nlohmann::ordered_json& j, const UiIconShape& shape);
void from_json(const nlohmann::ordered_json& j, UiIconShape& shape);

class UiImage : public UiGraphic {
public:
    float cornerRadius = 0;  // reference units
    Color shadowColor = Color::Clear();  // clear: no shadow
    Vec2 shadowOffset{0, 4};             // reference units, y down
    float shadowSoftness = 8;            // how far the shadow fades out, reference units
    FillMethod fillMethod = FillMethod::Horizontal;
    FillOrigin fillOrigin = FillOrigin::Left;
    bool fillClockwise = true;
    std::vector<UiIconShape> icon;  // empty: a panel
    bool preserveAspect = false;    // the icon in the largest centred square

    void VisitSettings(SettingsVisitor& settings) override;

    float fillAmount() const { return fillAmount_; }
    // Clamped to 0..1 (not-a-number counts as full).
    void SetFillAmount(float amount);

    void Draw(DrawList& list, const DrawKey& key, const Canvas::Node& node) const override;

private:
    void DrawPanel(DrawList& list, const DrawKey& key, const Canvas::Node& node, Color color) const;
    void DrawShadow(DrawList& list, const DrawKey& key, const Canvas::Node& node, float radius) const;
    void DrawIcon(DrawList& list, const DrawKey& key, const Canvas::Node& node, Color color) const;
    // The part of r the horizontal or vertical fill covers.
    Rect FilledPart(const Rect& r) const;
    RadialOrigin RadialStart() const;

    float fillAmount_ = 1;
};

}  // namespace platform

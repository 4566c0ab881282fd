#pragma once
// A filled vector shape on the battlefield: a polygon in the object's local
// space, with a fill, an optional outline, a sorting layer and an order. Its
// depth is its object's z, so that lower on the field draws in front. Scenery
// is made of these; their bounds give the extent of each scenery layer.
#include <string>
#include <vector>

#include "battle/Bounds.h"
#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace quendar {

class ShapeRenderer : public platform::Component {
public:
    void VisitSettings(platform::SettingsVisitor& s) override;
    std::string CheckSettings() const override;
    void Render(platform::DrawList& list) override;

    // The world box around the shape's points.
    Bounds WorldBounds() const;

    std::vector<platform::Vec2> points;  // local space, in order around the outline
    platform::Color fill = platform::Color::White();
    platform::Color outline = platform::Color::Clear();
    std::string sortingLayer = "Default";
    int order = 0;
};

}  // namespace quendar

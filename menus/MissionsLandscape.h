#pragma once
// The missions map's landscape, drawn as vector shapes through the map's
// camera (MissionsScroll): ground in bands that shade from the near end's
// colour to the far end's, the sandy path through the mission cards, and trees
// and rocks scattered beside it. It is the scroll view's graphic, so a drag on
// the ground scrolls the map. Only what lies near the view is drawn.
#include <vector>

#include "platform/core/Math.h"
#include "platform/core/Object.h"
#include "platform/ui/UiGraphic.h"

namespace quendar {

class MissionsScroll;

class MissionsLandscape : public platform::UiGraphic {
public:
    static constexpr float kBandDepth = 2;   // world units of ground per band
    static constexpr float kSideWidth = 80;  // how far the ground reaches across, world units

    void VisitSettings(platform::SettingsVisitor& settings) override;
    void Draw(platform::DrawList& list, const platform::DrawKey& key, const platform::Canvas::Node& node) const override;

    // The shade of the ground at depth z: nearColor at the bottom coordinate,
    // farColor at the top one; nearColor when the two are the same.
    platform::Color GroundColorAt(float z) const;

    // The landscape's extent in depth, world units.
    float minZ = 0;
    float maxZ = 60;
    float pathWidth = 0.9f;  // world units
    platform::Color nearColor = platform::Color::Rgb(104, 160, 72);
    platform::Color farColor = platform::Color::Rgb(150, 176, 92);
    platform::Color pathColor = platform::Color::Rgb(226, 200, 140);
    platform::Color pathEdgeColor = platform::Color::Rgb(170, 140, 90);
    platform::Color treeColor = platform::Color::Rgb(46, 110, 60);
    platform::Color trunkColor = platform::Color::Rgb(110, 76, 48);
    platform::Color rockColor = platform::Color::Rgb(150, 150, 142);

    // Set by the map: the path's points (the cards' places, near to far) and the
    // depths the ground's shading runs between.
    std::vector<platform::Vec3> pathPoints;
    float topWorldCoordinate = 60, bottomWorldCoordinate = 0;

private:
    const MissionsScroll* Scroll() const;
    void DrawGround(platform::DrawList& list, const platform::DrawKey& key, const platform::Canvas::Node& node,
                    const MissionsScroll& scroll) const;
    void DrawPath(platform::DrawList& list, const platform::DrawKey& key, const platform::Canvas::Node& node,
                  const MissionsScroll& scroll) const;
    void DrawProps(platform::DrawList& list, const platform::DrawKey& key, const platform::Canvas::Node& node,
                   const MissionsScroll& scroll) const;
};

}  // namespace quendar

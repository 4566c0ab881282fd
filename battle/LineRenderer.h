#pragma once
// A line strip drawn as vector shapes: its points in world space, how many of
// them are shown, and a width and colour that run from its start to its end.
// The earthquake crack and the lightning bolt are made of these.
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace quendar {

class LineRenderer : public platform::Component {
public:
    void VisitSettings(platform::SettingsVisitor& s) override;
    void Render(platform::DrawList& list) override;

    // Replaces the points and shows all of them.
    void SetPositions(std::vector<platform::Vec3> points);
    int PositionCount() const { return positionCount; }
    void SetPositionCount(int count);
    const std::vector<platform::Vec3>& Positions() const { return positions; }

    std::vector<platform::Vec3> positions;
    int positionCount = 0;  // the first positionCount points are drawn
    float startWidth = 0.06f, endWidth = 0.02f;
    platform::Color startColor = platform::Color::Black();
    platform::Color endColor = platform::Color::Black();
    std::string sortingLayer = "Stage";
    int order = 0;
    float depthOffset = 0;  // added to each point's z (a crack lies just behind what stands on it)
};

}  // namespace quendar

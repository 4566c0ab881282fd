#pragma once
// A small figure standing on the missions map, drawn as vector shapes in its
// rectangle: a tree, a tent or a banner on a pole. Held in a pose like a
// skeleton, it is drawn grown to that fraction of its height (from its foot),
// so a pop-in decoration can grow it into place.
#include <string>

#include "menus/SpineAnimationPoseAnimator.h"
#include "platform/ui/UiGraphic.h"

namespace quendar {

class MissionsMapProp : public platform::UiGraphic, public SpineAnimationPoseAnimator {
public:
    void VisitSettings(platform::SettingsVisitor& settings) override;
    void Draw(platform::DrawList& list, const platform::DrawKey& key, const platform::Canvas::Node& node) const override;
    void SetAnimationPosition(float t) override { grown_ = t; }
    float GetGoalAnimationTime() override { return goal; }
    float Grown() const { return grown_; }

    std::string shape = "tree";  // "tree", "tent" or "banner"
    float goal = 1;              // the pose it rests at
    platform::Color accent = platform::Color::Rgb(200, 60, 50);

private:
    float grown_ = 1;
};

}  // namespace quendar

#pragma once
// Stands a UI object of the missions map on a point of its landscape: each
// frame the object's rectangle goes where the map's camera sees the point, and
// it is scaled by the perspective (1 at the depth the view's middle shows). Its
// parent must cover the map's view. The map's cards, week panels and
// decorations stand on the landscape this way.
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"

namespace quendar {

class MissionsScroll;

class MissionsMapPlace : public platform::Component {
public:
    void VisitSettings(platform::SettingsVisitor& settings) override;
    void LateUpdate() override;

    // Stands the object on the point now.
    void PlaceNow();
    // The map's scroller; nullptr outside the map.
    MissionsScroll* Scroll();

    platform::Vec3 world;  // the point on the landscape
    float scale = 1;       // the object's own scale, before the perspective

private:
    platform::Weak<MissionsScroll> scroll_;
};

}  // namespace quendar

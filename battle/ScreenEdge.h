#pragma once
// One end of the battlefield: a box the view never shows beyond. The two ends
// are also the castles of the two sides.
#include "battle/Bounds.h"
#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace quendar {

class ScreenEdge : public platform::Component {
public:
    void VisitSettings(platform::SettingsVisitor& s) override;
    // The box in world space around the object's position.
    Bounds WorldBounds() const;

    platform::Vec2 size{2, 20};
};

}  // namespace quendar

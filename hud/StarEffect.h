#pragma once
// A star flying across a canvas to where it lands (a sibling of its own
// object), on the real clock; on landing it tells the stars pop-up and goes.
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"

namespace quendar {

class AwardStarsPopup;

class StarEffect : public platform::Component {
public:
    void VisitSettings(platform::SettingsVisitor& settings) override;
    // Starts the flight from where the star is to landingPoint; receiver hears of the landing.
    void Init(platform::GameObject* landingPoint, AwardStarsPopup* receiver);
    void Update() override;

    float flightSeconds = 0.6f;

private:
    platform::Vec2 from_;
    platform::Vec2 to_;
    double elapsed_ = 0;
    bool flying_ = false;
    platform::Weak<AwardStarsPopup> receiver_;
};

}  // namespace quendar

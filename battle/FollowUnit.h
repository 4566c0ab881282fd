#pragma once
// Keeps an effect on a unit, at the unit's depth, each frame while the unit exists.
#include "platform/Component.h"
#include "platform/Math.h"
#include "platform/Object.h"

namespace quendar {

class Unit;

class FollowUnit : public platform::Component {
public:
    void VisitSettings(platform::SettingsVisitor& s) override;
    void Update() override;

    platform::Weak<Unit> unit;
    platform::Vec3 offset;
};

}  // namespace quendar

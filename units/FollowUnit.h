#pragma once
// Keeps an effect on a unit, at the unit's depth, each frame while the unit exists.
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"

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

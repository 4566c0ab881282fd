#pragma once
// A lightning strike on a unit: makes a bolt from its template running from
// the effect up the unit's height.
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace quendar {

class Unit;

class LightningOnUnit : public platform::Component {
public:
    void VisitSettings(platform::SettingsVisitor& s) override;
    void Start() override;

    std::string lightningBolt;  // template path of the bolt
    platform::Weak<Unit> unit;
};

}  // namespace quendar

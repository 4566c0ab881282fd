#pragma once
// Switches off the objects it lists when it starts, then removes its own
// object 2 s of game time later.
#include <string>
#include <vector>

#include "platform/core/Component.h"

namespace quendar {

class Preloader : public platform::Component {
public:
    static constexpr double kLifetime = 2;  // seconds, scaled clock

    Preloader();
    void VisitSettings(platform::SettingsVisitor& settings) override;
    void Start() override;

    std::vector<std::string> stuffToSetInactive;  // objects (see MenuLinks)
};

}  // namespace quendar

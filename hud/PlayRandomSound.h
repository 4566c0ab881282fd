#pragma once
// Plays the interface sound `sound` each time its object is shown.
#include <string>

#include "platform/core/Component.h"

namespace quendar {

class PlayRandomSound : public platform::Component {
public:
    void VisitSettings(platform::SettingsVisitor& settings) override { settings("sound", sound); }
    void OnEnable() override;

    std::string sound;
};

}  // namespace quendar

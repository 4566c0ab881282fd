#pragma once
// A month's banner on the missions map: "DECEMBER 2026", the month translated.
#include <string>

#include "platform/core/Component.h"

namespace quendar {

class MissionMonthBanner : public platform::Component {
public:
    void VisitSettings(platform::SettingsVisitor& settings) override;
    void Start() override;

    std::string month;
    std::string year;
};

}  // namespace quendar

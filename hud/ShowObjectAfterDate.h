#pragma once
// Shows its object only after a date: at its start the object stays shown when
// the device's local time is later than dateToShowAfter, else it is hidden
// (a seasonal decoration that appears on its day).
#include <string>

#include "platform/core/Component.h"

namespace quendar {

class ShowObjectAfterDate : public platform::Component {
public:
    void VisitSettings(platform::SettingsVisitor& s) override;
    // A date that does not read ("2020-12-24", "2020-12-24T18:00") refuses the template.
    std::string CheckSettings() const override;
    void Start() override;

    std::string dateToShowAfter;  // local date and time, ISO 8601
};

}  // namespace quendar

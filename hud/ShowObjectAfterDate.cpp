/*
 * Compares the device clock with a parsed date once, at Start, so an object hidden then is not
 * shown by this code when the date passes later.
 */
#include "hud/ShowObjectAfterDate.h"

#include "platform/core/DeviceClock.h"
#include "platform/core/GameObject.h"
#include "platform/core/LocalClock.h"

namespace quendar {

void ShowObjectAfterDate::VisitSettings(platform::SettingsVisitor& s) { s("dateToShowAfter", dateToShowAfter); }

std::string ShowObjectAfterDate::CheckSettings() const {
    return platform::LocalClock::Parse(dateToShowAfter) ? "" : "dateToShowAfter is not a date (2020-12-24T18:00)";
}

void ShowObjectAfterDate::Start() {
    const auto date = platform::LocalClock::Parse(dateToShowAfter);
    // The comparison is strict: at exactly the set moment the object is still hidden.
    gameObject().SetActive(date && platform::DeviceClock::Of(engine()).Now() > *date);
}

}  // namespace quendar

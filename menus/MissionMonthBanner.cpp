/*
 * Translates the month once at Start, turns it to capitals and writes it with the year into the
 * texts below the banner's object.
 */
#include "menus/MissionMonthBanner.h"

#include <cctype>

#include "platform/core/GameObject.h"
#include "platform/ui/UiText.h"
#include "services/Localization.h"

namespace quendar {

void MissionMonthBanner::VisitSettings(platform::SettingsVisitor& s) {
    s("month", month);
    s("year", year);
}

void MissionMonthBanner::Start() {
    std::string name = Localization::Localize(engine(), month);
    // The cast matters: toupper is undefined for negative char values.
    for (char& c : name) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    std::vector<platform::UiText*> texts;
    gameObject().GetComponentsInChildren<platform::UiText>(texts, true);
    for (platform::UiText* text : texts) text->text = name + " " + year;
}

}  // namespace quendar

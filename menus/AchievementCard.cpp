/*
 * Holds the names of three objects as settings and, on Show, fills two of them with text and
 * switches the third on or off.
 */
#include "menus/AchievementCard.h"

#include "menus/MenuLinks.h"

namespace quendar {

void AchievementCard::VisitSettings(platform::SettingsVisitor& s) {
    s("title", title);
    s("description", description);
    s("check", check);
}

void AchievementCard::Show(const std::string& titleText, const std::string& descriptionText, bool unlocked) {
    MenuLinks::SetText(gameObject(), title, titleText);
    MenuLinks::SetText(gameObject(), description, descriptionText);
    MenuLinks::SetActive(gameObject(), check, unlocked);
}

}  // namespace quendar

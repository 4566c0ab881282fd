/*
 * Switches between two objects by language, using the active state of the one to be hidden as the
 * sign that a switch is due.
 */
#include "menus/ShowOrHideEnglish.h"

#include "menus/MenuLinks.h"
#include "platform/core/GameObject.h"
#include "services/Localization.h"

namespace quendar {

void ShowOrHideEnglish::VisitSettings(platform::SettingsVisitor& s) {
    s("english", english);
    s("alternate", alternate);
}

void ShowOrHideEnglish::Update() {
    // Matches any language name that contains English, so a regional variant with the word in it
    // counts as well.
    const bool isEnglish = Localization::Of(engine()).CurrentLanguage().find("English") != std::string::npos;
    platform::GameObject* shown = MenuLinks::Find(gameObject(), isEnglish ? english : alternate);
    platform::GameObject* hidden = MenuLinks::Find(gameObject(), isEnglish ? alternate : english);
    // Only a switch touches the objects: in the steady state nothing is set.
    if (!hidden || !hidden->activeSelf()) return;
    hidden->SetActive(false);
    if (shown) shown->SetActive(true);
}

}  // namespace quendar

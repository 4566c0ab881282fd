/*
 * Passes the card's four settings to the visitor, each under its field's name.
 */
#include "menus/LanguageCard.h"

namespace quendar {

void LanguageCard::VisitSettings(platform::SettingsVisitor& s) {
    s("selectedImage", selectedImage);
    s("text", text);
    s("sound", sound);
    s("languageIdentifier", languageIdentifier);
}

}  // namespace quendar

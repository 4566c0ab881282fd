/*
 * Hands the caption's look to a settings visitor and refuses a text size out of range.
 */
#include "hud/TextAnnotatorScaffold.h"

namespace quendar {

void TextAnnotatorScaffold::VisitSettings(platform::SettingsVisitor& s) {
    s("textSize", textSize);
    s("textCentre", textCentre);
    s("textColor", textColor);
    s("shadowColor", shadowColor);
    s("shadowOffset", shadowOffset);
}

std::string TextAnnotatorScaffold::CheckSettings() const {
    // Written as a negation so that NaN is refused too.
    if (!(textSize > 0 && textSize <= 1)) return "textSize must be above 0 and at most 1";
    return {};
}

}  // namespace quendar

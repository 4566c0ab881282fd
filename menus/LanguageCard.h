#pragma once
// One card of the language picker: the language's name, its selected mark and
// the language it picks (set by the picker).
#include <string>

#include "platform/core/Component.h"

namespace quendar {

class LanguageCard : public platform::Component {
public:
    void VisitSettings(platform::SettingsVisitor& settings) override;

    // Settings: objects under the card (see MenuLinks), and the sound of a pick.
    std::string selectedImage = "Selected";
    std::string text = "Text";
    std::string sound = "BUTTON_Spring_Press_mono";
    // The language the card picks, as the localisation service names it.
    std::string languageIdentifier;
};

}  // namespace quendar

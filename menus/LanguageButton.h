#pragma once
// The main menu's language button; it names the picker it opens (the main menu binds the click).
#include <string>

#include "platform/core/Component.h"

namespace quendar {

class LanguageButton : public platform::Component {
public:
    void VisitSettings(platform::SettingsVisitor& settings) override { settings("languageSelectMenu", languageSelectMenu); }

    std::string languageSelectMenu;  // the picker's object (see MenuLinks)
};

}  // namespace quendar

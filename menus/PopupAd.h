#pragma once
// The pop-up of the maker's other game, Talvoreen. It is kept hidden: each
// frame hides it again. Its buttons would open the other game's store page.
#include <string>

#include "platform/core/Component.h"

namespace quendar {

class PopupAd : public platform::Component {
public:
    void VisitSettings(platform::SettingsVisitor& settings) override;
    void Update() override;

    // Opens the other game's store page (the Android one, from either button).
    void TalvoreenAdButton();
    void TalvoreenAdButtonFullScreen();

    // Settings.
    std::string talvoreenAd;   // the pop-up's object (see MenuLinks)
    std::string ANDROID_LINK;  // the other game's store pages
    std::string IOS_LINK;
};

}  // namespace quendar

#pragma once
// The map's banner for our other game, Brasknell: shown on even campaign
// levels only. Tapping it opens the banner's link (a setting) through
// ExternalLinks.
#include <string>

#include "platform/core/Component.h"

namespace quendar {

class BrasknellAd : public platform::Component {
public:
    void VisitSettings(platform::SettingsVisitor& settings) override;
    void Start() override;

    // Opens the link.
    void Open();

    std::string link;                    // where the banner leads
    std::string banner = "BannerButton";  // its button opens the link (see MenuLinks)
};

}  // namespace quendar

#pragma once
// The map's hint that any open level can be tapped and played: shown until
// the player closes it once on this device.
#include <string>

#include "platform/core/Component.h"

namespace quendar {

class TapToPlayAnyLevelOnlyShowOnce : public platform::Component {
public:
    static constexpr const char* kSeenKey = "HasSeenTheTapToPlayAnyLevelNotifications";

    void VisitSettings(platform::SettingsVisitor& settings) override;
    void Start() override;

    // Remembers (saved at once) that the hint was closed, and hides it.
    void Close();

    std::string closeButton = "Close";  // its button closes the hint (see MenuLinks)
};

}  // namespace quendar

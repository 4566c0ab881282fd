#pragma once
// The won tournament's summary: its difficulty, the avatar in use and the crowns won in all.
#include <string>

#include "platform/core/Component.h"

namespace quendar {

class TournamentWinInfo : public platform::Component {
public:
    void VisitSettings(platform::SettingsVisitor& s) override;
    void OnEnable() override;

    // Settings: objects (see MenuLinks).
    std::string difficulty = "Difficulty";
    std::string avatar = "Avatar";
    std::string crownsTotal = "CrownsTotal";
};

}  // namespace quendar

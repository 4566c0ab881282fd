#pragma once
// The win screen's parts that the battle controller switches and fills.
#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace platform {
class GameObject;
}

namespace quendar {

class WinMenu : public platform::Component {
public:
    platform::Weak<platform::GameObject> endlessBackground, gemsEndlessText, gemsText, timeText, winMessageText,
        titleText, tournamentModeProfiles, gemLandingPad, gemLandingPadTournament;
};

}  // namespace quendar

#pragma once
// The win screen's parts that the battle controller switches and fills. The
// screen's gem counters show the displayed gem count while it is shown, so
// they climb as flying gem rewards land on the landing pads.
#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace platform {
class GameObject;
}

namespace quendar {

class WinMenu : public platform::Component {
public:
    void OnEnable() override;
    void Update() override;

    platform::Weak<platform::GameObject> endlessBackground, gemsEndlessText, gemsText, timeText, winMessageText,
        titleText, tournamentModeProfiles, gemLandingPad, gemLandingPadTournament;

private:
    void ShowGems();
};

}  // namespace quendar

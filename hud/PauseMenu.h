#pragma once
// The pause menu: while its object is shown the battle stands still, whatever
// else sets the time scale meanwhile (a restart that reloads nothing); hiding
// it restores the time scale that was in force when it opened.
#include "platform/core/Component.h"

namespace quendar {

class PauseMenu : public platform::Component {
public:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void Render(platform::DrawList& list) override;

private:
    double timeScaleBeforePause_ = 1;
};

}  // namespace quendar

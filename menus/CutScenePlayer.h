#pragma once
// A cut-scene as data: each panel of the list is shown from its start time for
// its duration (seconds of game time after the player starts) and hidden
// otherwise. Stop freezes the scene where it is.
#include <string>
#include <vector>

#include "platform/core/Component.h"

namespace quendar {

class CutScenePlayer : public platform::Component {
public:
    struct Panel {
        std::string object;  // see MenuLinks
        float start = 0;
        float duration = 1;
        void VisitSettings(platform::SettingsVisitor& settings);
    };

    void VisitSettings(platform::SettingsVisitor& settings) override;
    void Start() override;
    void Update() override;

    // Stops the scene; its panels stay as they are.
    void Stop() { playing_ = false; }
    bool IsPlaying() const { return playing_; }

    std::vector<Panel> panels;

private:
    void ShowPanelsAt(double time);
    bool playing_ = true;
    double time_ = 0;
};

}  // namespace quendar

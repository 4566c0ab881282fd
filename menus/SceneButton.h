#pragma once
// A button that leaves for a scene through the loading screen.
#include <string>

#include "platform/core/Component.h"

namespace quendar {

class SceneButton : public platform::Component {
public:
    void VisitSettings(platform::SettingsVisitor& settings) override;
    void Awake() override;

    // Starts the load of the scene (the button's click).
    void Load();

    std::string scene = "MainMenu";
    bool showMinerLoading = false;
    float minimumLoadingTime = 0.25f;  // seconds of real time
};

}  // namespace quendar

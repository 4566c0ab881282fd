#pragma once
// The scene "EndOfGame", after the first win of the campaign's last level:
// the difficulty, the campaign's battle time and, when the slot tracked it,
// the total play time; its buttons go to the main menu or the map at once.
#include <map>
#include <string>

#include "platform/core/Component.h"

namespace quendar {

class EndOfGame : public platform::Component {
public:
    static constexpr const char* kTotalPlayTimeTrigger = "DoesHaveTotalPlayTime";

    void VisitSettings(platform::SettingsVisitor& settings) override;
    void Start() override;
    void Update() override;

    // Straight to the main menu (also the Back key) or to the map, without the loading screen.
    void BackToMainMenu();
    void BackToMap();
    // Whole seconds as minutes ":" seconds, each below ten with a leading 0, minutes not capped
    // (65 gives "01:05", 7507 "125:07"); a negative or unreadable time shows as "00:00".
    static std::string FormatTime(float seconds);

    // Settings: objects (see MenuLinks).
    std::string difficlty = "Difficulty";
    std::string timeToFinish = "TimeToFinish";
    std::string totalTimeToFinish = "TotalTimeToFinish";
    std::string panelAnimator = "Panel";  // a UiAnimator, told the trigger when there is a total time
    // Button object -> operation (BackToMainMenu, BackToMap).
    std::map<std::string, std::string> buttons;

private:
    void SetText(const std::string& path, const std::string& text);
};

}  // namespace quendar

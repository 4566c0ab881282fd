#pragma once
// One mission's card on the missions map: its number, its release date or
// unlock hint, the crown of the highest difficulty won, and the look of a
// future, playable (this week's, too) or older mission. The map fills it
// (SagaMenu::Setup); the card pops in, marks its week and keeps its canvas off
// while it is far off screen.
#include <chrono>
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"
#include "progress/MissionsData.h"
#include "progress/CampaignData.h"

namespace platform {
class Canvas;
}

namespace quendar {

class MissionsMapPlace;

class MissionCard : public platform::Component {
public:
    static constexpr const char* kPopSound = "pop";
    static constexpr const char* kUnlockTrigger = "Unlock";
    // The canvas is on only while the card's depth is this far inside the view's ratios (-0.5..1.5).
    static constexpr float kCullMargin = 0.5f;

    // Which panels a card shows for a mission span days from its release (negative once out).
    struct Look {
        bool playable = false, thisWeek = false, previousLock = false, lock = false;
        bool operator==(const Look&) const = default;
    };
    static Look LookFor(double span);

    MissionCard();
    void VisitSettings(platform::SettingsVisitor& settings) override;
    void FixedUpdate() override;

    // Shows the panel after delay seconds, with "pop".
    void Show(float delay);
    // Hides and shows the card's week marker, so that its animation starts again.
    void ShowFutureWeekPanel();
    // Shows the crown of the difficulty (hidden when not completed).
    void ShowCrown(bool completed, CampaignData::DIFFICULTY highest);
    // Shows the looks of the span (see LookFor).
    void ShowLook(const Look& look);
    // Sets every text inside the card, inactive ones too.
    void SetAllTexts(const std::string& text);
    // The card's place on the landscape.
    MissionsMapPlace* Place();
    // The object the setting names inside the card; nullptr when none.
    platform::GameObject* Part(const std::string& path);

    // Settings: the card's parts, by path from the card.
    std::string levelTitle = "Panel/LevelTitle";
    std::string date = "Panel/Date";
    std::string futureWeekText = "FutureWeekPanel/FutureWeekText";
    std::string panel = "Panel";
    std::string lockPanel = "Panel/LockPanel";
    std::string previousLockPanel = "Panel/PreviousLockPanel";
    std::string playablePanel = "Panel/PlayablePanel";
    std::string thisWeekPanel = "Panel/ThisWeekPanel";
    std::string futureWeekPanel = "FutureWeekPanel";
    std::string crownImage = "Panel/Crown";  // also the crown's animator ("Unlock")
    platform::Color normalCrown = platform::Color::Rgb(205, 127, 50);
    platform::Color hardCrown = platform::Color::Rgb(200, 206, 214);
    platform::Color insaneCrown = platform::Color::Rgb(255, 204, 40);

    // Filled by the map.
    std::chrono::local_seconds unlockDate{};
    std::string levelToLoad;
    int lvl = 0;
    MissionLevelDataCache sagaLevelData;

private:
    void ShowDelayed();
    platform::Canvas* CardCanvas();
};

}  // namespace quendar

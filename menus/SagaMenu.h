#pragma once
// The missions map: every mission stands as a card along the path of a long
// tilted landscape, two new ones a week. Released cards open the start panel;
// a future card shows which week it belongs to (in developer mode it opens,
// too). The map jumps to the current weeks and keeps easing toward them until
// the player drags it, lets the nearby cards pop in one after another, and
// reveals a crown won in the last battle. Its "now" is the missions' clock,
// moved a week on by each developer N press and never past the last date the
// missions were made for.
#include <chrono>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"
#include "progress/MissionsController.h"

namespace platform {
class GameObject;
}

namespace quendar {

class MissionCard;
class MissionsLandscape;
class MissionsScroll;
class MissionsStartPanel;

class SagaMenu : public platform::Component {
public:
    static constexpr const char* kUnlockCrownSound = "win-crown-missions";
    static constexpr double kCrownRevealDelay = 0.8;  // seconds
    static constexpr double kCrownSoundDelay = 1.6;
    // The pop-in takes the cards this far behind and ahead of the current ones, world units.
    static constexpr float kPopInBehind = 15, kPopInAhead = 30;
    // The auto-scroll buttons show when the current missions are this far off, in scroll positions.
    static constexpr float kAutoScrollButtonGap = 0.1f;

    SagaMenu();
    void VisitSettings(platform::SettingsVisitor& settings) override;
    void Start() override;
    void Update() override;

    // Builds the whole map: the cards with their looks, the week panels, the scroll and the pop-in.
    void Setup();
    // Fills and shows the start panel for the card's mission.
    void SelectLevel(const MissionLevelDataCache& level, const std::string& date,
                     const MissionsController::MissionLevelCompletionStatus& completion, MissionCard* card);
    void BackButton();
    void ShopButton();
    void InitiateAutoScrollToCurrentMission() { isAutoScrolling = true; }
    void OnScrollDrag() { isAutoScrolling = false; }
    // The map's now: the missions' clock moved by the developer offset, capped at the designed-to date.
    std::chrono::local_seconds GetNow() const;
    // The scroll position of the playable cards' mean depth; 0 with none.
    float GetScrollPositionForCurrentDay() const;
    // Where card k stands on the landscape.
    platform::Vec3 PathPoint(std::size_t k) const;
    const std::vector<MissionCard*>& Cards() const { return cards_; }

    // Settings: objects by path (see MenuLinks), the layout and the pop-in.
    std::string missionList = "Map/Cards";
    std::string cardTemplate = "Menus/MissionCard";
    std::string missionStartPanel = "StartPanel";
    std::string missionsScroll = "";  // "" this object
    std::string background = "Map";
    std::string autoScrollToMissionButton = "AutoScrollDown";
    std::string autoScrollToMissionButtonUp = "AutoScrollUp";
    std::string currentWeekPanel = "Map/Panels/CurrentWeek";
    std::string currentWeekText = "Map/Panels/CurrentWeek/Text";
    std::string futureWeekPanel = "Map/Panels/FutureWeek";
    std::string futureWeekText = "Map/Panels/FutureWeek/Text";
    std::string futureWeekTextDate = "Map/Panels/FutureWeek/Date";
    float mapWidth = 10;
    float firstMissionZ = 8;    // the first card's depth
    float missionSpacing = 5;   // depth between two cards
    float pathSwing = 4;        // how far the path swings across
    float showInitalDelay = 0.25f;
    float timeToShowOver = 2;
    // The pop-in's spread: points (fraction of the cards, fraction of the time), joined by straight lines.
    std::vector<platform::Vec2> curveToShowOver{{0, 0}, {0.5f, 0.7f}, {1, 1}};
    // Button object -> operation (BackButton, ShopButton, InitiateAutoScrollToCurrentMission).
    std::map<std::string, std::string> buttons;

    // State of the visit.
    std::chrono::local_seconds startDate{}, dateDesignedTo{};
    std::vector<MissionCard*> activeCards;
    MissionCard* unlockCrownCard = nullptr;
    bool isAutoScrolling = false;
    int startDayOffsetDebug = 0;  // days; 0 on every visit

    // The pop-in curve at x (0..1), for the points given.
    static float Curve(const std::vector<platform::Vec2>& points, float x);

private:
    void CollectCards();
    void SetupCard(std::size_t k, MissionCard& card);
    void SetupTapAction(std::size_t k, MissionCard& card, double span);
    void EnteredMenuPopinAnimationSetup(const std::vector<MissionCard*>& cards);
    void SetupCurrentWeekpanel(std::size_t a, std::size_t b);
    void SetupFutureWeekPanel(std::size_t a, std::size_t b, int weekNumber, std::chrono::local_seconds date);
    // Stands the panel beside the cards a and b, on the side away from the path's swing.
    void PlaceBeside(platform::GameObject& panel, std::size_t a, std::size_t b);
    void ReverseAllCardsToFixSortingOrder();
    void DelayedShowUnlockCrown();
    void PlayUnlockCrownSoundDelayed();
    void HandleDebugKeys();
    void UpdateAutoScroll();
    float MeanDepth(const std::vector<MissionCard*>& cards) const;
    MissionsScroll* Scroll();
    MissionsLandscape* Landscape();
    MissionsStartPanel* StartPanel();

    // Jumps the scroll view now and again on the next frame, when its layout is surely there.
    void JumpTo(float position);

    std::vector<MissionCard*> cards_;  // card k is mission k
    std::optional<float> pendingJump_;
    platform::Weak<MissionsScroll> scroll_;
};

}  // namespace quendar

#pragma once
// The campaign map's road: a dotted trail from the start through the level
// points, stretch by stretch, and the flag with the play button on the level
// to play. After a won level the newest stretch appears one dot at a time (the
// marching sound plays meanwhile) and the flag arrives at its end; a finished
// campaign shows the whole trail at once and the flag glides to each level the
// player picks. Points, dots and the flag are placed in map units (MapPlaces).
#include <map>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"

namespace platform {
class AudioSource;
class Engine;
class GameObject;
}  // namespace platform

namespace quendar {

class CampaignData;
class CampaignFinishedMap;

class MapTrail : public platform::Component {
public:
    static constexpr const char* kFlagArrived = "FlagArrived";
    // The flag is under way beyond this distance, and has arrived within kArrivedDistance.
    static constexpr float kMovingDistance = 0.1f;
    static constexpr float kArrivedDistance = 0.01f;
    static constexpr float kGlideFactor = 0.3f;  // of the way to the selected level, each frame

    void VisitSettings(platform::SettingsVisitor& settings) override;
    void Start() override;
    void Update() override;

    // Plays the selected level when it is open, else the current one.
    void PlayButton();
    // The next visit of the map reveals the newest stretch again.
    static void Reset(platform::Engine& engine);
    // The player tapped a level marker in this visit: the flag follows the selection.
    void SelectLevelManually() { hasSelectedALevelManually = true; }

    // The middle of each of the stretch's equal parts, about spacing long
    // each (the count rounded halves to even); none for a stretch shorter than
    // half the spacing or a spacing that is not above 0.
    static std::vector<platform::Vec2> DotPlaces(platform::Vec2 from, platform::Vec2 to, float spacing);

    // Settings (objects by path, see MenuLinks).
    std::string dotTemplate = "Menus/MapDot";  // every trail dot is one of these
    std::string dotParent = "Trail";            // where the dots go
    float rate = 0.35f;                         // least seconds between two revealing passes
    float SPACING = 0.4f;                       // wanted distance between dots, map units
    float RANDOMNESS = 0.03f;                   // radius of each dot's random offset, map units
    std::string playButton = "Flag";            // the flag: a UiAnimator ("FlagArrived") and an AudioSource
    std::string playButtonBottomRight = "PlayBottomRight";
    std::string comingSoon = "ComingSoon";
    std::string marchingSound = "MarchingSound";  // an object with an AudioSource
    std::string campaignFinishedMap = "";        // the object of the CampaignFinishedMap; "" its own
    std::string mapPoints = "MapPoints";
    // Button object -> operation (PlayButton).
    std::map<std::string, std::string> buttons;

    // State of the visit.
    std::vector<platform::Vec2> campaignPoints;
    std::vector<std::vector<platform::GameObject*>> trail;  // stretch i: its dots, in order
    bool shouldSkip = false;
    double lastDotTime = 0;  // scaled clock
    bool hasMarched = false;
    bool isPlayButtonMovingInCampaignFinishedMode = false;
    bool hasSelectedALevelManually = false;

private:
    void CreateTrail();
    void CreateSubTrail(std::size_t stretch);
    void HandleKeys(bool& lowered);
    // Reveals what is due; the newest stretch one dot per pass the first time.
    void RevealPass();
    void UpdateFlagAndPlayButton();
    void UpdateFlagForSelectedLevel(float factor);
    void CelebrateArrival();
    void ShowBonusMarkers();
    void SetMarching(bool on);
    int LevelDisplayedTo();
    void SetLevelDisplayedTo(int stretch);
    bool IsFinished() const;
    CampaignData& Campaign() const;

    platform::GameObject* flag_ = nullptr;
    platform::Weak<platform::AudioSource> marching_;
    platform::Weak<CampaignFinishedMap> finishedMap_;
};

}  // namespace quendar

#pragma once
// The campaign map's level buttons and markers: a button on every map point
// that selects its level when it is open, markers of the finished campaign
// places, and the bonus levels' markers, tinted by whether each is completed
// and animated once when the last win opened it. The trumpet man shows only
// once the campaign is finished.
#include <map>
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"

namespace quendar {

class CampaignData;
class MapTrail;

class CampaignFinishedMap : public platform::Component {
public:
    static constexpr const char* LevelUnlockedAnimation = "unlocked";
    static constexpr const char* kUnlockedSound = "win-crown-missions";
    static constexpr float kUnlockedVolume = 0.75f;
    static constexpr int kFirstBonusLevel = 13;

    void VisitSettings(platform::SettingsVisitor& settings) override;
    void Start() override;

    // Makes the level buttons and shows the markers of the progress.
    void Init();
    // Selects the level of a map point (point 0 is level 1) when it is open; nothing is saved.
    void SelectLevel(int levelIndex);
    // Whether the last win opened the bonus level.
    bool JustUnlockedBonusLevel(int bonusLevelIndex) const;
    // Shows the bonus levels open now; those the last win opened play "unlocked" once.
    void ShowCurrentBonusLevelAfterFlagMoves();

    // Settings (objects by path, see MenuLinks).
    std::string levelButtonTemplate = "Menus/MapLevelButton";  // a button made on every map point
    std::string levelButtonParent = "LevelButtons";
    std::string mapPoints = "MapPoints";
    std::string trumpetMan = "TrumpetMan";
    std::string mapTrail = "";  // the object of the MapTrail; "" its own
    std::string standardCampaignFinishedMarkersParent = "FinishedMarkers";
    std::string bonusLevelFinishedMarkersParent = "BonusMarkers";  // child j: bonus level 13 + j
    platform::Color completedColor = platform::Color::Rgb(240, 196, 64);
    platform::Color notCompletedColor = platform::Color::Rgb(150, 150, 160);

private:
    // Shows bonus marker j when shown(level) holds, tinted by completion.
    template <class Shown>
    void ShowBonusMarkers(Shown shown);
    CampaignData& Campaign() const;

    platform::Weak<MapTrail> trail_;
};

}  // namespace quendar

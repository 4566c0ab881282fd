#pragma once
// The missions map's start panel: the mission's title, objective and
// description bullets, the crowns won, and a start button per difficulty.
// Starting prepares the missions' save slot and goes to the armory when the
// mission gives points to spend, else straight into the battle.
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "progress/CampaignData.h"
#include "progress/MissionsController.h"
#include "progress/MissionsData.h"

namespace quendar {

class MissionsStartPanel : public platform::Component {
public:
    static constexpr const char* kBullet = "\xE2\x80\xA2";

    void VisitSettings(platform::SettingsVisitor& settings) override;
    void Start() override;

    // Fills the panel for the mission: its texts, bullets and crowns; the date shows only when showDate.
    void Fill(const MissionLevelDataCache& mission, const std::string& dateText,
              const MissionsController::MissionLevelCompletionStatus& completion, bool showDate);
    void StartNormal() { LoadLevel(CampaignData::DIFFICULTY::NORMAL); }
    void StartHard() { LoadLevel(CampaignData::DIFFICULTY::HARD); }
    void StartInsane() { LoadLevel(CampaignData::DIFFICULTY::INSANE); }
    // Starts the selected mission at the difficulty; nothing before a mission was selected.
    void LoadLevel(CampaignData::DIFFICULTY difficulty);
    // The description's lines as bullets: trimmed, every "-" made a bullet, trailing full stops gone,
    // each line led by "• ". An entry shows its line's leading bullet as its own red dot.
    static std::vector<std::string> PrepareDescriptionText(const std::string& description);

    // Settings: parts by path (see MenuLinks).
    std::string title = "Title";
    std::string objective = "Objective";
    std::string date = "Date";
    std::string unlockedPanel = "UnlockedPanel";
    std::string normalCompleted = "NormalCompleted", hardCompleted = "HardCompleted", insaneCompleted = "InsaneCompleted";
    std::string normalCrownShadow = "NormalCrownShadow", hardCrownShadow = "HardCrownShadow",
                insaneCrownShadow = "InsaneCrownShadow";
    std::string crown = "Crown", noCrow = "NoCrown";
    std::vector<std::string> bulletPoints;  // the bullet entries, in order: a text with a red dot of its own
    // Button object -> operation (StartNormal, StartHard, StartInsane, Close).
    std::map<std::string, std::string> buttons;

    std::optional<MissionLevelDataCache> level;  // the selected mission

private:
    void SetupDescriptionsOnStartMissionPanel(const MissionLevelDataCache& mission);
};

}  // namespace quendar

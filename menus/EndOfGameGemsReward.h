#pragma once
// The end-of-campaign gems: 1000 for NORMAL, 2000 for HARD, 3000 for INSANE,
// paid 1.5 s after the scene opens and only once per difficulty on this
// installation, whichever save slot finished it (the flag is a preference,
// not part of a slot). The gem counter shows the displayed gems each frame.
#include <string>

#include "platform/core/Component.h"
#include "progress/CampaignData.h"

namespace quendar {

class EndOfGameGemsReward : public platform::Component {
public:
    static constexpr double kRewardDelay = 1.5;  // seconds
    static constexpr const char* kPaidKeyPrefix = "FinishedCampaignGemReward";

    EndOfGameGemsReward();
    void VisitSettings(platform::SettingsVisitor& settings) override;
    void Start() override;
    void Update() override;

    // Pays the difficulty's gems (flying) and marks the difficulty paid.
    void DelayedGemReward();
    // The gems a finish of the difficulty pays.
    static int RewardFor(CampaignData::DIFFICULTY difficulty);
    // The preference that marks the difficulty's gems paid: the prefix and the difficulty's value name.
    static std::string PaidKey(CampaignData::DIFFICULTY difficulty);

    // Settings: the object of the gem counter's text (see MenuLinks).
    std::string gemsDisplayText = "GemsDisplayText";

private:
    void ShowGems();
};

}  // namespace quendar

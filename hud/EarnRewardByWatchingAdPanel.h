#pragma once
// A panel that offers rewards for a rewarded ad (after a lost battle, say):
// its own finished ad pays each of its rewards once, with flying gems and
// items, and stamps "lastTimeSeen:" + its placement; with
// onlyShowOncePerPeriod it stays hidden while that stamp is recent.
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "services/RewardedAdRequest.h"
#include "store/LootBoxItem.h"

namespace quendar {

class EarnRewardByWatchingAdPanel : public platform::Component {
public:
    void VisitSettings(platform::SettingsVisitor& settings) override;
    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

    // Whether the panel's last finished ad is recent enough to keep it hidden; an unreadable stamp is old.
    bool DisableBecauseSeenRecently() const;
    // The watch button: shows the placement's ad when one is ready; false (nothing asked) otherwise.
    bool WatchAd();
    // Stamps the placement's last finished ad as now.
    void SetSeenAdNow();
    // The preference key of the placement's stamp.
    std::string StampKey() const { return "lastTimeSeen:" + adId; }

    std::string adId = "gemsOnLoss";
    bool onlyShowOncePerPeriod = false;
    int numMinutesBetweenShows = 0;
    // What a finished ad gives; set by the screen that places the panel.
    std::vector<LootBoxItem> rewards;

private:
    void OnOwnFinish(RewardedAdRequest::Result result);

    std::unique_ptr<RewardedAdRequest> ad_;
};

}  // namespace quendar

#pragma once
// Rewarded video ads that the player chooses to watch for gems, over the ad
// network (RewardedVideoStandIn for now). Callers ask IsReady and hide their
// watch button when it is false, then ShowAd; the outcome reaches the
// network's listeners, which give the reward. This wrapper grants nothing.
#include <string>

#include "platform/core/Engine.h"

namespace quendar {

class AdvertisementManager final : public platform::EngineSystem {
public:
    // The placement of the rewarded gem ads.
    static constexpr const char* defaultRewardedAdID = "rewardedVideoZone";
    // The product's game id with the ad network.
    static constexpr const char* kGameId = "quendar";

    explicit AdvertisementManager(platform::Engine& engine) : engine_(engine) {}
    // The engine's ad wrapper.
    static AdvertisementManager& Of(platform::Engine& engine);

    // Starts the ad network once (test mode off); nothing on an unsupported device.
    void Init();
    // Whether the network has started and has an ad ready for the placement.
    bool IsReady(const std::string& placementId) const;
    // Reports WatchAd with the placement, then asks the network to show its ad.
    void ShowAd(const std::string& placementId);

private:
    platform::Engine& engine_;
    bool hasInit_ = false;
};

}  // namespace quendar

#include "services/AdvertisementManager.h"

#include "platform/core/Log.h"
#include "services/QuendarAnalytics.h"
#include "services/RewardedVideoStandIn.h"

namespace quendar {

AdvertisementManager& AdvertisementManager::Of(platform::Engine& engine) {
    return engine.GetOrCreateSystem<AdvertisementManager>();
}

void AdvertisementManager::Init() {
    platform::Log::Info("Attempt to init ads");
    if (hasInit_) return;
    RewardedVideoStandIn& network = RewardedVideoStandIn::Of(engine_);
    if (network.supported) {
        platform::Log::Info("Init ads for android");
        network.Initialize(kGameId, false);
    } else {
        platform::Log::Info("Platform not supported");
    }
    hasInit_ = true;
}

bool AdvertisementManager::IsReady(const std::string& placementId) const {
    return RewardedVideoStandIn::Of(engine_).IsReady(placementId);
}

void AdvertisementManager::ShowAd(const std::string& placementId) {
    QuendarAnalytics::Of(engine_).ReportEventWithDetail(QuendarAnalytics::Event::WatchAd, placementId);
    RewardedVideoStandIn::Of(engine_).Show(placementId);
}

}  // namespace quendar

/*
 * Ties one offer to the outcome of the ad it asked for. Show stores the placement before the ad
 * starts, and OnAdFinish compares each finish with it before calling the owner. Listen must come
 * before Show, and Stop forgets the placement along with the registration.
 */
#include "services/RewardedAdRequest.h"

#include <utility>

#include "platform/core/Log.h"
#include "services/AdvertisementManager.h"

namespace quendar {

RewardedAdRequest::RewardedAdRequest(platform::Engine& engine, std::function<void(Result)> onOwnFinish)
    : engine_(engine), onOwnFinish_(std::move(onOwnFinish)) {}

RewardedAdRequest::~RewardedAdRequest() { Stop(); }

void RewardedAdRequest::Listen() {
    if (listening_) return;
    RewardedVideoStandIn::Of(engine_).AddListener(this);
    listening_ = true;
}

void RewardedAdRequest::Stop() {
    if (!listening_) return;
    RewardedVideoStandIn::Of(engine_).RemoveListener(this);
    listening_ = false;
    waitingFor_.reset();
}

bool RewardedAdRequest::IsReady(const std::string& placementId) const {
    return AdvertisementManager::Of(engine_).IsReady(placementId);
}

bool RewardedAdRequest::Show(const std::string& placementId) {
    // Another offer's ad on screen would end with a notice this one could take for its own.
    if (!listening_ || !IsReady(placementId) || !RewardedVideoStandIn::Of(engine_).Playing().empty()) return false;
    waitingFor_ = placementId;
    AdvertisementManager::Of(engine_).ShowAd(placementId);
    return true;
}

void RewardedAdRequest::OnAdFinish(const std::string& placementId, Result result) {
    if (!waitingFor_ || *waitingFor_ != placementId) return;
    // Cleared before the callback, so the owner can show another ad from inside it.
    waitingFor_.reset();
    platform::Log::Info(std::string("Rewarded ad ") + placementId + ": " + RewardedVideoStandIn::ResultName(result));
    onOwnFinish_(result);
}

}  // namespace quendar

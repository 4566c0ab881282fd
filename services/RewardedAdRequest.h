#pragma once
// One offer's rewarded ad. It asks the ad wrapper for its placement's ad and
// hears the outcome of that ad alone: a finish notice reaches its owner only
// when this request had an ad shown for the same placement, and only once, so
// an offer never pays for another offer's ad, for an ad it never showed, or
// twice for one ad. The owner listens while it is active (Listen, Stop).
#include <functional>
#include <optional>
#include <string>

#include "services/RewardedVideoStandIn.h"

namespace platform {
class Engine;
}

namespace quendar {

class RewardedAdRequest final : private RewardedVideoStandIn::Listener {
public:
    using Result = RewardedVideoStandIn::ShowResult;
    // onOwnFinish hears the outcome of each ad this request showed.
    RewardedAdRequest(platform::Engine& engine, std::function<void(Result)> onOwnFinish);
    ~RewardedAdRequest() override;
    RewardedAdRequest(const RewardedAdRequest&) = delete;
    RewardedAdRequest& operator=(const RewardedAdRequest&) = delete;

    // Starts hearing the network's notices; a second call changes nothing.
    void Listen();
    // Stops hearing them; an ad still playing then pays nothing.
    void Stop();
    // Whether the placement has an ad ready.
    bool IsReady(const std::string& placementId) const;
    // Shows the placement's ad when one is ready and no other ad plays; false (nothing asked) otherwise.
    bool Show(const std::string& placementId);
    // Whether an ad this request showed has not finished yet.
    bool Waiting() const { return waitingFor_.has_value(); }

private:
    void OnAdFinish(const std::string& placementId, Result result) override;

    platform::Engine& engine_;
    std::function<void(Result)> onOwnFinish_;
    std::optional<std::string> waitingFor_;
    bool listening_ = false;
};

}  // namespace quendar

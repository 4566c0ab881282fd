#pragma once
// The gem page's rewarded-ad card and merchandise card. An ad gives the
// catalogue's gemsForWatchingAd gems, at most five requests in any rolling
// hour: the times of the last five requests are kept ("AdWatch0", oldest, to
// "AdWatch4") as seconds of the device's local wall clock, and the card counts
// down to the next allowed one. It sits on the gem page's object and hides it
// once an ad of its own has paid.
#include <cstdint>
#include <memory>
#include <string>

#include "platform/core/Component.h"
#include "services/RewardedAdRequest.h"

namespace quendar {

class GemShopAdOffer : public platform::Component {
public:
    static constexpr int kAdsPerWindow = 5;
    static constexpr int kWindowSeconds = 3600;
    // The placement the gem page shows.
    static constexpr const char* kPlacement = "rewardedVideoZone";

    void VisitSettings(platform::SettingsVisitor& settings) override;
    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    // The watch button: while fewer than five requests lie within the hour, records one and shows an ad if ready.
    void WatchAdToEarnGems();
    // The merchandise button: opens the remote merchandise link when it is a web link; false otherwise.
    bool OpenMerchandiseShop();
    // Seconds from the oldest of the last five requests to now (from 0 without one); negative when it lies ahead.
    std::int64_t GetSecondsSince5AdsAgo() const;
    // Records a request now, dropping the oldest of the five.
    void StoreAdWatchTime();
    // A waiting time: whole minutes + " " + "minutes" from 60 s on, else seconds + " " + "seconds" (translated).
    static std::string FormatTime(platform::Engine& engine, std::int64_t seconds);
    // Whether the link is one the merchandise button may open: an https:// link with a host.
    static bool IsOpenableLink(const std::string& link);
    // The card's text for the current wait.
    std::string WatchAdText() const;

    // Objects under the page.
    std::string watchAdCard = "WatchAdCard";
    std::string watchAdText = "WatchAdCard/Text";
    std::string amazonStore = "MerchandiseCard";

private:
    // Whether the oldest of the last five requests is more than an hour old (or lies ahead).
    bool MayRequest() const;
    std::int64_t Now() const;
    void OnOwnFinish(RewardedAdRequest::Result result);
    static std::string StampKey(int index);

    std::unique_ptr<RewardedAdRequest> ad_;
};

}  // namespace quendar

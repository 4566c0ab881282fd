#pragma once
// The win screen's offer to watch a rewarded ad for the won battle's gems a
// second time. It shows only when an ad is ready, and pays once for its own
// finished ad while the battle scene lives; it hides after its ad ends.
#include <memory>

#include "platform/core/Component.h"
#include "services/RewardedAdRequest.h"

namespace quendar {

class GemBonusForWatchingAdMenu : public platform::Component {
public:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    // The watch button: shows the rewarded ad when one is ready; false (nothing asked) otherwise.
    bool WatchAd();

private:
    void OnOwnFinish(RewardedAdRequest::Result result);

    std::unique_ptr<RewardedAdRequest> ad_;
};

}  // namespace quendar

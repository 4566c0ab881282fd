/*
 * Ties a rewarded ad request to the menu's life: made in Awake, heard from Start to OnDestroy, and
 * answered in OnOwnFinish.
 */
#include "hud/GemBonusForWatchingAdMenu.h"

#include "battle/GameController.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "services/AdvertisementManager.h"
#include "store/GemController.h"

namespace quendar {

void GemBonusForWatchingAdMenu::Awake() {
    // Made in Awake because Start, WatchAd and OnDestroy use ad_ without a null check.
    ad_ = std::make_unique<RewardedAdRequest>(engine(), [this](RewardedAdRequest::Result r) { OnOwnFinish(r); });
}

void GemBonusForWatchingAdMenu::Start() {
    gameObject().SetActive(ad_->IsReady(AdvertisementManager::defaultRewardedAdID));
    // Heard until the screen goes, so an ad that ends while the menu is hidden is still its own.
    ad_->Listen();
}

void GemBonusForWatchingAdMenu::OnDestroy() { ad_->Stop(); }

bool GemBonusForWatchingAdMenu::WatchAd() { return ad_->Show(AdvertisementManager::defaultRewardedAdID); }

void GemBonusForWatchingAdMenu::OnOwnFinish(RewardedAdRequest::Result result) {
    // Without a battle controller the result is dropped: no gems are given and the menu is left
    // alone.
    if (!GameController::Instance(engine())) return;
    platform::Log::Info("Ad finished so double our gem reward");
    gameObject().SetActive(false);
    // The menu has gone by now whatever the result, but only an ad watched to its end pays.
    if (result == RewardedAdRequest::Result::Finished) GemController::Of(engine()).GiveGemsAsRewardForWatchingAd();
}

}  // namespace quendar

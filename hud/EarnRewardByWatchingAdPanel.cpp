/*
 * Ties one rewarded-ad request to the life of a panel. Awake creates the request with OnOwnFinish
 * as its callback, so OnEnable and OnDisable can switch its listening on and off with the panel.
 * WatchAd only asks for the ad; the rewards come later, through OnOwnFinish. The stamp that
 * SetSeenAdNow writes there is what Start reads next time to decide whether to hide the panel.
 */
#include "hud/EarnRewardByWatchingAdPanel.h"

#include <chrono>

#include "platform/core/DeviceClock.h"
#include "platform/core/GameObject.h"
#include "platform/core/LocalClock.h"
#include "platform/core/Log.h"
#include "platform/store/Preferences.h"
#include "platform/store/PreferenceStore.h"

namespace quendar {

void EarnRewardByWatchingAdPanel::VisitSettings(platform::SettingsVisitor& s) {
    s("adId", adId);
    s("onlyShowOncePerPeriod", onlyShowOncePerPeriod);
    s("numMinutesBetweenShows", numMinutesBetweenShows);
}

void EarnRewardByWatchingAdPanel::Awake() {
    ad_ = std::make_unique<RewardedAdRequest>(engine(), [this](RewardedAdRequest::Result r) { OnOwnFinish(r); });
}

void EarnRewardByWatchingAdPanel::Start() {
    if (DisableBecauseSeenRecently()) gameObject().SetActive(false);
}

void EarnRewardByWatchingAdPanel::OnEnable() { ad_->Listen(); }

void EarnRewardByWatchingAdPanel::OnDisable() { ad_->Stop(); }

bool EarnRewardByWatchingAdPanel::DisableBecauseSeenRecently() const {
    const platform::PreferenceStore& prefs = platform::Preferences(engine());
    if (!onlyShowOncePerPeriod || !prefs.HasKey(StampKey())) return false;
    const auto seen = platform::LocalClock::Parse(prefs.GetString(StampKey()));
    if (!seen) {
        platform::Log::Warning("EarnRewardByWatchingAdPanel: unreadable stamp under " + StampKey() + "; shown");
        return false;
    }
    // The ratio of 60 gives fractional minutes: with a limit of 30, a stamp 29.5 minutes old hides
    // the panel and one exactly 30 minutes old does not.
    const std::chrono::duration<double, std::ratio<60>> since = platform::DeviceClock::Of(engine()).Now() - *seen;
    return since.count() < numMinutesBetweenShows;
}

bool EarnRewardByWatchingAdPanel::WatchAd() {
    platform::Log::Info("Show ad " + adId);
    return ad_->Show(adId);
}

void EarnRewardByWatchingAdPanel::SetSeenAdNow() {
    platform::PreferenceStore& prefs = platform::Preferences(engine());
    prefs.SetString(StampKey(), platform::LocalClock::Text(platform::DeviceClock::Of(engine()).Now()));
    prefs.Save();
}

// Hides the panel whatever the result, but an ad that did not finish leaves no stamp and gives
// nothing.
void EarnRewardByWatchingAdPanel::OnOwnFinish(RewardedAdRequest::Result result) {
    platform::Log::Info("Ad finished so give reward");
    gameObject().SetActive(false);
    if (result != RewardedAdRequest::Result::Finished) return;
    SetSeenAdNow();
    for (const LootBoxItem& reward : rewards) reward.GiveToUser(engine(), nullptr, true);
}

}  // namespace quendar

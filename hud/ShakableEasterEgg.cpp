/*
 * Keeps a sliding window of the latest tap times and gives the reward when the window is full and
 * short enough.
 */
#include "hud/ShakableEasterEgg.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/store/PreferenceStore.h"
#include "platform/store/Preferences.h"
#include "platform/ui/UiAnimator.h"
#include "store/InventoryController.h"

namespace quendar {

void ShakableEasterEgg::VisitSettings(platform::SettingsVisitor& s) { s("easterEggRewardId", easterEggRewardId); }

void ShakableEasterEgg::Awake() { animator_ = gameObject().GetComponent<platform::UiAnimator>(); }

void ShakableEasterEgg::Shake() {
    if (platform::UiAnimator* animator = animator_.Get()) animator->SetTrigger("shake");
    const double now = engine().clock().UnscaledTime();
    shakeTimes_.push_back(now);
    // Dropping the oldest lets a slow start recover: taps at 0, 2, 3, 4 and 5.5 fail, but one more
    // at 6 is measured from 2 and succeeds.
    if (shakeTimes_.size() > kShakesNeeded) shakeTimes_.pop_front();
    if (shakeTimes_.size() == kShakesNeeded && now - shakeTimes_.front() < kWithinSeconds) GiveRewardOnce();
}

void ShakableEasterEgg::GiveRewardOnce() {
    platform::PreferenceStore& preferences = platform::Preferences(engine());
    // Only the key's presence counts, not its value; later quick taps end here.
    if (preferences.HasKey(easterEggRewardId)) return;
    // The mark is saved before the chests are given, so an interruption in between cannot lead to
    // a second gift.
    preferences.SetInt(easterEggRewardId, 1);
    preferences.Save();
    InventoryController::Of(engine()).GiveItem(Item::BASIC_LOOT_BOX, kChests, true);
}

}  // namespace quendar

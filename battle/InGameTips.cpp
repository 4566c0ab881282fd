/*
 * Uses a stored integer per tip key as the shown mark, and passes a new tip to the live level for
 * display.
 */
#include "battle/InGameTips.h"
#include "platform/store/Preferences.h"

#include "battle/BattleLevel.h"
#include "platform/core/Engine.h"
#include "platform/store/PreferenceStore.h"

namespace quendar {

bool InGameTips::ShowTipOnce(platform::Engine& engine, const std::string& tipKey) {
    platform::PreferenceStore& prefs = platform::Preferences(engine);
    if (prefs.GetInt(tipKey, 0) != 0) return false;
    // Marked and saved before the level check, so without a live level the tip still counts as
    // shown.
    prefs.SetInt(tipKey, 1);
    prefs.Save();
    if (BattleLevel::Instance(engine)) {
        BattleLevel::Instance(engine)->ShowTutorialMessage(tipKey, false);
        BattleLevel::Instance(engine)->DelayedHideTips();
    }
    return true;
}

}  // namespace quendar

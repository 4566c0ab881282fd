#include "battle/InGameTips.h"
#include "platform/store/Preferences.h"

#include "levels/Level.h"
#include "platform/core/Engine.h"
#include "platform/store/PreferenceStore.h"

namespace quendar {

bool InGameTips::ShowTipOnce(platform::Engine& engine, const std::string& tipKey) {
    platform::PreferenceStore& prefs = platform::Preferences(engine);
    if (prefs.GetInt(tipKey, 0) != 0) return false;
    prefs.SetInt(tipKey, 1);
    prefs.Save();
    if (Level::Instance(engine)) {
        Level::Instance(engine)->ShowTutorialMessage(tipKey, false);
        Level::Instance(engine)->DelayedHideTips();
    }
    return true;
}

}  // namespace quendar

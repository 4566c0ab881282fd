#include "battle/InGameTips.h"

#include "battle/Level.h"
#include "platform/Engine.h"
#include "platform/PreferenceStore.h"

namespace quendar {

bool InGameTips::ShowTipOnce(platform::Engine& engine, const std::string& tipKey) {
    platform::PreferenceStore& prefs = engine.prefs();
    if (prefs.GetInt(tipKey, 0) != 0) return false;
    prefs.SetInt(tipKey, 1);
    prefs.Save();
    if (Level::Instance) {
        Level::Instance->ShowTutorialMessage(tipKey, false);
        Level::Instance->DelayedHideTips();
    }
    return true;
}

}  // namespace quendar

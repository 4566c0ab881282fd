#include "services/DevMode.h"

#include "platform/core/Log.h"
#include "platform/store/PreferenceStore.h"
#include "platform/store/Preferences.h"
#include "services/Logging.h"

namespace quendar {

DevMode& DevMode::Of(platform::Engine& engine) { return engine.GetOrCreateSystem<DevMode>(); }

bool DevMode::IsInDevMode(platform::Engine& engine) {
    DevMode& mode = Of(engine);
    if (!mode.hasLoaded_) {
        mode.isInDevMode_ = platform::Preferences(engine).GetInt(kPreferenceKey, 0) == 1;
        mode.hasLoaded_ = true;
    }
    return mode.isInDevMode_;
}

void DevMode::SetInDevMode(platform::Engine& engine, bool on) {
    DevMode& mode = Of(engine);
    mode.isInDevMode_ = on;
    mode.hasLoaded_ = true;
    Logging::LoggingSetup(engine);
    platform::PreferenceStore& prefs = platform::Preferences(engine);
    prefs.SetInt(kPreferenceKey, on ? 1 : 0);
    // Saved at once: a switch that only lived until the next save would be lost when the app is closed.
    if (!prefs.Save()) platform::Log::Warning("DevMode: the developer-mode switch could not be saved yet");
}

}  // namespace quendar

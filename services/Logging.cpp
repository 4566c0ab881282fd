/*
 * Sets the engine's log switch from developer mode or the inEditor flag; a change to either takes
 * effect only when LoggingSetup runs again.
 */
#include "services/Logging.h"

#include "platform/core/Log.h"
#include "services/DevMode.h"

namespace quendar {

Logging& Logging::Of(platform::Engine& engine) { return engine.GetOrCreateSystem<Logging>(); }

void Logging::LoggingSetup(platform::Engine& engine) { platform::Log::SetEnabled(ShouldHaveLogging(engine)); }

bool Logging::ShouldHaveLogging(platform::Engine& engine) {
    return DevMode::IsInDevMode(engine) || Of(engine).inEditor;
}

}  // namespace quendar

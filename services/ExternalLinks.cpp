/*
 * Logs and records each non-empty link, using the engine's shared ServiceRecords. True means the
 * link was recorded.
 */
#include "services/ExternalLinks.h"

#include "platform/core/Log.h"
#include "services/ServiceRecords.h"

namespace quendar {

ExternalLinks& ExternalLinks::Of(platform::Engine& engine) { return engine.GetOrCreateSystem<ExternalLinks>(); }

bool ExternalLinks::Open(const std::string& link) {
    // Checked first, so an empty link never reaches the record.
    if (link.empty()) {
        platform::Log::Warning("ExternalLinks: no link to open");
        return false;
    }
    platform::Log::Info("Open link: " + link);
    ServiceRecords::Of(engine_).Add(ServiceRecords::File::Links, {{"open", link}});
    return true;
}

}  // namespace quendar

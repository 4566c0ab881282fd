#include "services/FunnelEvent.h"

namespace quendar {

FunnelEvent& FunnelEvent::Of(platform::Engine& engine) { return engine.GetOrCreateSystem<FunnelEvent>(); }

void FunnelEvent::ReportFunnelEvent(const std::string& customEventName, const std::string& detail) {
    reported.push_back(customEventName + ":" + detail);
}

}  // namespace quendar

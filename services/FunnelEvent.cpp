#include "services/FunnelEvent.h"

namespace quendar {

std::vector<std::string> FunnelEvent::reported;

void FunnelEvent::ReportFunnelEvent(const std::string& customEventName, const std::string& detail) {
    reported.push_back(customEventName + ":" + detail);
}

}  // namespace quendar

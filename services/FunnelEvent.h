#pragma once
// Funnel steps with their detail. The local stand-in keeps them in order so
// that tests can read them; the once-per-install step comes with the services.
#include <string>
#include <vector>

namespace quendar {

class FunnelEvent {
public:
    static void ReportFunnelEvent(const std::string& customEventName, const std::string& detail);

    static std::vector<std::string> reported;  // "event:detail", in order
};

}  // namespace quendar
